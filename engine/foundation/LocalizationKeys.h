#pragma once

#include <QString>
#include <QStringList>

namespace tessaly {

// Every fixed phrase of the screens, looked up in the current language at
// each call (a key without an entry comes back as the key itself). The keys
// are the contract with the localisation tables and are spelled exactly as
// the tables spell them, misspellings included. "register" is a C++ keyword:
// BUTTON.REGISTER is register_().
class LocalizationKeys {
public:
    static QString keepScreenOn();
    static QString autoMuck();
    static QString mute();
    static QString showEmptySeat();
    static QString setStraddle();
    static QString jumpToTable();
    static QString warnwhenholding();
    static QString showCallValue();
    static QString showingAnimation();
    static QString run2Times();
    static QString table();
    static QString run2timesworold();
    static QString whileCheckIsFree();
    static QString verticalOnly();
    static QString day();
    static QString days();
    static QString success();
    static QString uploadedVerification();
    static QString rejected();
    static QString locked();
    static QString verified();
    static QString duplicated();
    static QString youWonTheTournament();
    static QString tournamentPlace();
    static QString youWon();
    static QString tournamentPosition();
    static QString youLost();
    static QString deposit();
    static QString available();
    static QString sendMoneyTo();
    static QString recievedMoneyFrom();
    static QString giftDepositBonus();
    static QString canceledOfWitdhrawal();
    static QString incomeRelease();
    static QString notDefined();
    static QString complete();
    static QString pending();
    static QString checkNFold();
    static QString checked();
    static QString unchecked();
    static QString wantToFold();
    static QString leaveSeatDuringHand();
    static QString preview();
    static QString quit();
    static QString replayer();
    static QString previous();
    static QString rebuyQuestion();
    static QString takeASeat();
    static QString disconnect();
    static QString cards();
    static QString cardSizes();
    static QString holdemAndOmahaOnly();
    static QString backcards();
    static QString addNote();
    static QString showCards();
    static QString playerNote();
    static QString playerNoteDetail();
    static QString verify();
    static QString rabbitHunting();
    static QString clickMeStrip();
    static QString add();
    static QString enterAVerificationCode();
    static QString variant();
    static QString game();
    static QString prize();
    static QString gtd();
    static QString scheduler();
    static QString running();
    static QString stats();
    static QString playersOnline();
    static QString ringPlayers();
    static QString whenActrionIsNeeded();
    static QString notVerified();
    static QString onTables();
    static QString points();
    static QString runTwice();
    static QString muteSound();
    static QString muckCard();
    static QString cashier();
    static QString skinSettings();
    static QString changePassword();
    static QString youDontHaveAnyBonus();
    static QString status();
    static QString cardBack();
    static QString background();
    static QString ticketName();
    static QString value();
    static QString numberOfTickets();
    static QString bonusTypes();
    static QString playerTransferChips();
    static QString playerTransferMoney();
    static QString sendAmount();
    static QString playerName();
    static QString bonuses();
    static QString tickets();
    static QString notEnoughFunds();
    static QString pleaseInputWithdrawalAmount();
    static QString withdrawalDepositAmount();
    static QString invalidForm();
    static QString validReferal();
    static QString invalidReferal();
    static QString waitingList();
    static QString transferHistory();
    static QString withdrawal();
    static QString viaPayUMoney();
    static QString offerAddon();
    static QString sound();
    static QString tables();
    static QString pleaseEnterYourEmailBellow();
    static QString upToDate();
    static QString updated();
    static QString comingSoon();
    static QString all();
    static QString action();
    static QString soundControl();
    static QString newPassword();
    static QString speed();
    static QString normal();
    static QString any();
    static QString fast();
    static QString activeTables();
    static QString chips();
    static QString loading();
    static QString volume();
    static QString timebankSound();
    static QString empty();
    static QString chat();
    static QString possibleImageFormats();
    static QString clickGetCode();
    static QString terms();
    static QString disconnected();
    static QString passwordMissmatch();
    static QString sameComputerError();
    static QString checkConnection();
    static QString connectionProblem();
    static QString connectionTryAgain();
    static QString save();
    static QString moreChipsDescription();
    static QString noFunds();
    static QString upgrade();
    static QString unknown();
    static QString version();
    static QString verificationIsDisabled();
    static QString verificationCode();
    static QString verifySms();
    static QString governmentIdVerified();
    static QString govnermentIdPending();
    static QString governmentIdUpload();
    static QString filter();
    static QString currency();
    static QString tableOptions();
    static QString micro();
    static QString low();
    static QString medium();
    static QString small();
    static QString large();
    static QString high();
    static QString privateTables();
    static QString publicTables();
    static QString fixed();
    static QString changePhoto();
    static QString phoneNumber();
    static QString promoCode();
    static QString rememberPassword();
    static QString wrongTablePassword();
    static QString repeatPassword();
    static QString noDataToShow();
    static QString selectYourCountry();
    static QString streetAdress();
    static QString city();
    static QString state();
    static QString country();
    static QString userNotFound();
    static QString minimumAmount();
    static QString completeMissingFields();
    static QString fieldsNotValid();
    static QString wantToLogout();
    // The logout question while seated: %1 the table's name, or the tables'.
    static QString logoutLeavesTable();
    static QString logoutLeavesTables();
    static QString uploadIdPhoto();
    static QString governmentId();
    static QString uploading();
    static QString choseImage();
    static QString outdatedVersion();
    static QString latestVersion();
    static QString anonymous();
    static QString cap();
    static QString hilo();
    static QString doubleRebuy();
    static QString straddle();
    static QString rock();
    static QString reEntry();
    static QString dealerBounty();
    static QString freezout();
    static QString bounty();
    static QString onlyNumbersAreValid();
    static QString cantResize();
    static QString successfullyRedemPoints();
    static QString noRakebackAvaliable();
    static QString registerForTournament();
    static QString tournamentBreak();
    static QString tournamentInfo();
    static QString addCasinoChips();
    static QString blind();
    static QString blinds();
    static QString startsAfter();
    static QString minimum();
    static QString noTableSelected();
    static QString tournamentStarted();
    static QString noTables();
    static QString tournament();
    static QString begins();
    static QString playersAndPrizes();
    static QString avgPot();
    static QString startIn();
    static QString prizePool();
    static QString startTime();
    static QString yourAvaialableBalance();
    static QString ticketsForThisTournament();
    static QString hidden();
    static QString announced();
    static QString freeroll();
    static QString ticketOnly();
    static QString minutes();
    static QString minute();
    static QString seconds();
    static QString bountyProgressive();
    static QString stacks();
    static QString tournamentStacks();
    static QString limit();
    static QString noBonuses();
    static QString optionalPromo();
    static QString type();
    static QString amount();
    static QString name();
    static QString players();
    static QString wait();
    static QString stakes();
    static QString newBlindLevelIn();
    static QString addonChips();
    static QString playersLeft();
    static QString playersToBeatBeforeThePrize();
    static QString rebuysAllowed();
    static QString currentPlacePaid();
    static QString shortestStack();
    static QString surpriseLabel();
    static QString holdem();
    static QString allOmaha();
    static QString addChips();
    static QString firstBuyInFree();
    static QString rebuyCost();
    static QString rebuyChips();
    static QString guaranteedPrize();
    static QString dontShowAgainToggleForPopup();
    static QString pleaseFillAllFieldsMarkedWith();
    static QString contact();
    static QString ante();
    static QString lockPortrait();
    static QString credit();
    static QString noactivetables();
    static QString availableBalance();
    static QString playersToBeat();
    static QString sevenDust();
    static QString triomaha();
    static QString privacy();
    static QString dontHaveAnyTables();
    static QString bankNumber();
    static QString bankAddress();
    static QString youHaveNoTickets();
    static QString youDontHaveAnyBonuses();
    static QString pickAnImageFirst();
    static QString selfExclusion();
    static QString wantToExcludeOneWeek();
    static QString wantToExcludeOneMonth();
    static QString actionReveredByAdmin();
    static QString mobileVerification();
    static QString noActiveTables();
    static QString gameSettings();
    static QString profileSettings();
    static QString warnWhenFolding();
    static QString passwordNotTheSame();
    static QString error();
    static QString transferIsSuccessful();
    static QString congratulations();
    static QString withdraw();
    static QString maxChips();
    static QString foldAction();
    static QString restrictedTableForListOfPlayers();
    static QString notEnoughRakeAccumulated();
    static QString depositAmountTooSmall();
    static QString youDontHaveEnoughFunds();
    static QString loggedFromAnotherDevice();
    static QString dontHaveTicketToRegister();
    static QString pendingDepositWaitForApproval();
    static QString amountToBig();
    static QString depositingPlayersTournament();
    static QString blacklistedAddress();
    static QString handId();
    static QString addOn();
    static QString full();
    static QString buyIn();
    static QString date();
    static QString logout();
    static QString enterAHandId();
    static QString deck();
    static QString enterAmount();
    static QString invalidEmailFormat();
    static QString unavailable();
    static QString apply();
    static QString codeSent();
    static QString noTicketBonus();
    static QString yes();
    static QString no();
    static QString free();
    static QString write();
    static QString activationCode();
    static QString verifyYourEmail();
    static QString verificationUnlocked();
    static QString phoneVerified();
    static QString emailUsed();
    static QString accountCreated();
    static QString emailBadFormat();
    static QString loggingIn();
    static QString wrongPassword();
    static QString notCorrectFormat();
    static QString tournamentEnded();
    static QString tournamentFinished();
    static QString notStarted();
    // Why the settings will not outlive the run: %1 says what the system
    // refused.
    static QString settingsNotKept();
    static QString settingsSetAside();
    static QString actionNotSent();
    static QString actionMayNotHaveReached();
    static QString actionReached();
    static QString actionDidNotReach();
    // A request the player made: no answer came in time, or one is awaited.
    static QString noAnswer();
    static QString loginNoAnswer();
    static QString awaitingServer();
    // A table window refused past the skin's bound: %1 the bound, %2 the
    // table's name.
    static QString tableWindowsFull();
    // A press on a bar drawn for a turn that is no longer the player's.
    static QString turnPassed();
    // The player's turn came with amounts the client cannot read.
    static QString turnUnreadable();
    // A tournament moved the player to table %1, which the client cannot
    // open by itself.
    static QString movedToTable();
    // Names and captions of the lobby's and table's smaller popups, the
    // rank panel and the browser fallback.
    static QString casinoGames();
    static QString clearAll();
    static QString chooseColour();
    static QString editNote();
    static QString colourNumber();
    static QString colours();
    static QString orLabel();
    static QString secondsLeft();
    // A countdown as a screen reader reads it: "%1" the seconds.
    static QString secondsLeftCount();
    static QString prizeMultiplier();
    static QString prizeDraw();
    static QString collapseWaitingList();
    static QString banner();
    static QString browserNotOpened();
    static QString copyAddress();
    static QString yourCurrentRank();
    static QString howItWorks();
    static QString valuesInRealtime();
    static QString rakePaid();
    static QString rakebackEarned();
    static QString rakebackLevel();
    static QString rakeToKeepRank();
    static QString nextRank();
    static QString rakebackProgress();
    // What a screen reader hears of the table's painted parts: whose a thing
    // is and what state it is in.
    // "%1 bets %2": the player, the amount.
    static QString readerBets();
    static QString readerBounty();
    // The dealer button, as a screen reader hears it.
    static QString readerDealer();
    // "Discards of %1: %2": the player, the counts.
    static QString readerDiscards();
    static QString readerFolded();
    static QString readerHasNote();
    // A seat's state: its player deals.
    static QString readerIsDealer();
    static QString readerMainPot();
    // "%1 %2": the side pot's number, its amount.
    static QString readerSidePot();
    // A draw game's card picked for discarding.
    static QString readerPicked();
    // "%1 says: %2": the player, the words.
    static QString readerSays();
    static QString readerToAct();
    // The betting bar's amount field and slider, and its minus and plus.
    static QString readerBetAmount();
    static QString readerBetSlider();
    static QString readerLowerBet();
    static QString readerRaiseBet();
    // The chat panel's lists, named apart from their tabs.
    static QString readerHistoryList();
    static QString readerChatList();
    // The turn as told to a screen reader: the player's own ("%1" the
    // amount to call, or a check), or another player's ("%1" the name).
    static QString readerYourTurn();
    static QString readerYourTurnCheck();
    static QString readerYourCards();
    // The player no longer has his seat at the table.
    static QString readerSeatLost();
    // The player's own seat sitting out, or back in the game.
    static QString readerSittingOut();
    static QString readerBackIn();
    // One of the player's own cards on his seat: "Your card: %1".
    static QString readerYourCard();
    // What asks the player at a table in the back: "Table %1: %2", its name and what.
    static QString readerAtTable();
    // The player's time bank begins: "%1" its seconds.
    static QString readerTimeBankStarted();
    // The player's clock running out: "%1 seconds left".
    static QString readerSecondsLeft();
    // The player's hand as the board makes it: "Your hand: %1".
    static QString readerHandStrength();
    // A typed bet rewritten as typing ended, "%1" the amount it reads now:
    // held to the largest raise, or raised to the smallest.
    static QString readerBetChangedToLargest();
    static QString readerBetChangedToSmallest();
    // The key that presses a button from anywhere: "Shortcut: %1".
    static QString readerShortcut();
    static QString readerPlayerToAct();
    // A free seat: "Seat %1: %2", its number and what stands there.
    static QString readerSeat();
    // "Board: %1": the board's cards, as a reader hears them dealt.
    static QString readerBoard();
    static QString passwordNotRemembered();
    // A login whose connection was lost before its answer, and that could
    // not be sent again.
    static QString loginLost();
    static QString startingChips();
    static QString blindIncrease();
    static QString registrationAllowed();
    static QString minimumRegistration();
    static QString numberOfPlayers();
    static QString highestStack();
    static QString lowestStack();
    static QString averageStack();
    static QString rank();
    static QString late();
    // How long before the start registration opens, one key per plural
    // form (see TextHelpers::counted); each holds the count as %1.
    static QString hoursBeforeOne();
    static QString hoursBeforeFew();
    static QString hoursBeforeMany();
    static QString hoursBeforeOther();
    // The same words without the count, singular (for 0 and 1) and plural,
    // as operators' older tables give them.
    static QString hourPrior();
    static QString hoursPrior();
    // The casino game's page did not load; says nothing of its address.
    static QString casinoPageNotLoaded();
    static QString myPosition();
    static QString tournamentPassword();
    static QString moreInfo();
    static QString mustBeAboveEighteen();
    static QString passwordDoNotMatch();
    static QString missingMandatoryFields();
    static QString accountIsNotOnAgent();
    static QString accountLocked();
    static QString codeIsValid();
    static QString invalidCode();
    static QString emailTaken();
    static QString usernameTaken();
    static QString pleaseFillAllMarkedWith();
    static QString invalidMailFormat();
    static QString invalidUsername();
    static QString sitout();
    static QString buy();
    static QString imBack();
    static QString cancelled();
    static QString check();
    static QString allIn();
    static QString pot();
    static QString call();
    static QString fold();
    static QString bet();
    static QString min();
    static QString max();
    static QString raise();
    static QString bigBlind();
    static QString callAny();
    static QString skip();
    static QString pause();
    static QString clickPlay();
    static QString start();
    static QString stop();
    static QString leaveTable();
    static QString leaveSeat();
    static QString dealerTip();
    static QString jumpIn();
    static QString close();
    static QString handHistory();
    static QString unlock();
    static QString send();
    static QString join();
    static QString unregisterUnavailable();
    static QString cancel();
    static QString leaveClub();
    static QString finish();
    static QString back();
    static QString shop();
    static QString play();
    static QString resize();
    static QString showLobby();
    static QString getCode();
    static QString login();
    static QString upload();
    static QString rebuy();
    static QString uploadAvatar();
    static QString register_();
    static QString completed();
    static QString closeLabel();
    static QString submit();
    static QString choose();
    static QString openLobby();
    static QString ringGames();
    static QString sitNGo();
    static QString tourney();
    static QString spinNGo();
    static QString closeApp();
    static QString openButton();
    static QString verification();
    static QString history();
    static QString inputTransferAmount();
    static QString bonus();
    static QString getMoreChips();
    static QString unregister();
    static QString confirm();
    static QString confirmed();
    static QString forgotPassword();
    static QString emailSent();
    static QString verifyEmail();
    static QString forgot();
    static QString next();
    static QString done();
    static QString noThanks();
    static QString ok();
    static QString noInternet();
    static QString connecting();
    static QString connected();
    static QString checkingIn();
    static QString checkedIn();
    static QString logginIn();
    static QString loggedIn();
    static QString inputCode();
    static QString invalidPassword();
    static QString wrongUsername();
    static QString minimumNumbers();
    static QString minimumCharacters();
    static QString referralObligatory();
    static QString oneXRebuy();
    static QString twoXRebuy();
    static QString goToLobby();
    static QString stayOnTable();
    static QString tryAgain();
    static QString tableNotLoaded();
    static QString belowSmallestRaise();
    static QString aboveLargestRaise();
    static QString transfer();
    static QString registered();
    // Said to a screen reader after a registration: "%1" the tournament.
    static QString registeredFor();
    static QString cantRegisterQuesion();
    static QString lobby();
    static QString settings();
    static QString depositAmount();
    static QString confirmPassword();
    static QString clubName();
    static QString wrongCode();
    static QString nickName();
    static QString lastName();
    static QString code();
    static QString usernameUnavailable();
    static QString userName();
    static QString email();
    static QString password();
    static QString usernameEmpty();
    static QString enterAPassword();
    static QString firstName();
    static QString referralCode();
    static QString search();
    static QString address();
    static QString bank();
    static QString withdrawalAmount();
    static QString bankAccountName();
    static QString accountType();
    static QString bankName();
    static QString fullName();
    static QString cardNumberDigits();
    static QString typeHere();
    static QString typeHereUpTo();
    static QString sitDownToChat();
    static QString enter();
    static QString passwordShort();
    static QString leave();
    static QString buyInRange();
    static QString update();
    static QString privateLabel();
    static QString loginFromAnotherDevice();
    static QString tablePassword();
    // Where the browser engine cannot run, in place of an in-app page.
    static QString pageOpensInBrowser();
    static QString openInBrowser();
    // A connection that worked was lost; the client is making it again.
    static QString connectionLostReconnecting();

    // Interface words and the dealer's lines of a table, which follow a
    // change of language like every other text.
    static QString language();
    static QString neverRabbitHunting();
    static QString configuration();
    static QString customTheme();
    static QString help();
    static QString preferences();
    static QString preferencesNeedLogin();
    static QString dealerGame();
    static QString dealerHandStarted();
    static QString dealerNewHand();
    static QString dealerEndOfHand();
    static QString dealerReplacedBySnapshot();
    static QString dealerFoldedWhileDisconnected();
    static QString dealerHandEndedWhileDisconnected();
    static QString dealerStoodUpWhileDisconnected();
    static QString dealerFolded();
    static QString dealerAnte();
    static QString dealerSmallBlind();
    static QString dealerBigBlind();
    static QString dealerChecked();
    static QString dealerBets();
    static QString dealerCalled();
    static QString dealerRaised();
    static QString dealerAllIn();
    static QString dealerRock();
    static QString dealerStraddle();
    static QString dealerPostsBounty();
    static QString dealerWonBounty();
    static QString dealerReveals();
    static QString dealerRabbitCards();
    static QString dealerRabbitRequested();
    static QString dealerBoughtUpTo();
    static QString dealerWon();
    static QString dealerTipUpgrade();
    static QString dealerTipChange();
    // The dealer picker's options: none, or a tip of "%1" to strip or to
    // replace the dealer.
    static QString thatsAllForMe();
    static QString tipStripDealer();
    static QString tipReplaceDealer();
    // A draw round's pair: keep every card, or discard "%1" of them.
    static QString standPat();
    static QString discardCount();
    static QString noPlayerNote();
    // The rebuy question: the rest of the balance, or "%1" the amount.
    static QString addRemainingBalance();
    static QString addAmount();
    static QString firstPrize();
    static QString nextHand();
    static QString notAvailable();
    static QString currently();
    // "%1" the fee, "%2" the tournament.
    static QString reentryQuestion();
    static QString passwordTooShort();
    static QString inputTheCode();
    static QString gameStartsIn();
    static QString tournamentEndedTitle();
    // The private table's password box: its question, its field's name, and
    // the error when nothing was typed.
    static QString enterTablePassword();
    static QString tablePasswordField();
    static QString mustEnterPassword();
    // The note popup's headings.
    static QString noteColour();
    static QString noteHeading();
    // A lobby entry's buy-in when it costs no money.
    static QString firstBuyInFreeEntry();
    static QString ticketOnlyEntry();
    // The tournament table's lines.
    static QString playersStillIn();
    static QString gameBreak();

    // The line break itself, in every language.
    static QString newLine() { return QStringLiteral("\n"); }

    // Every key above, in declaration order (four keys appear twice).
    static QStringList allKeys();
};

} // namespace tessaly
