// Renders every control to a PNG under the build folder (gallery/), so the
// looks can be reviewed without starting the client.
#include "app/controls/AlertManager.h"
#include "app/controls/FillingImage.h"
#include "app/controls/FittingImage.h"
#include "app/controls/Button.h"
#include "app/controls/ContainerLabelView.h"
#include "app/controls/CoolEditableTextField.h"
#include "app/controls/DialogFactory.h"
#include "app/controls/DunmorButton.h"
#include "app/controls/DunmorTextField.h"
#include "app/controls/HoverView.h"
#include "app/controls/LabelText.h"
#include "app/controls/OstrelAlertView.h"
#include "app/controls/OstrelMessagePopup.h"
#include "app/controls/OverlayView.h"
#include "app/controls/PaddedButton.h"
#include "app/controls/PokerTextField.h"
#include "app/controls/PopupButton.h"
#include "app/controls/ProgressView.h"
#include "app/controls/SettingContainerView.h"
#include "app/controls/SkinImages.h"
#include "app/controls/SwitchControl.h"
#include "app/controls/ThreeLabelView.h"
#include "app/controls/ToggleView.h"
#include "app/controls/TopHeaderView.h"
#include "app/controls/ViewLayer.h"
#include "engine/foundation/Colors.h"
#include "tests/app/controls/ControlsFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace varnel {
namespace {

// Draws the controls with sample contents and writes each picture as a PNG, failing when one can't
// be written or its sampled pixels are all one colour. Plain controls go through render(), which
// builds them on a stage that lives for that one call; popups, alerts and overlays are shown over
// the fixture's host() and grabbed from there. Both ways end in save(), which adds to the count
// the test compares at its end. Those later steps share host(), so each thing shown on it is
// dismissed before the next one is shown.
class GalleryTest : public testing::ControlsFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines below already use host().
        ControlsFixture::SetUp();
        folder = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../gallery"));
        // Creates the folder itself, with missing parents, and is content when it already exists.
        // The result isn't looked at here: without the folder, image.save() fails in save() and
        // names the path.
        folder.mkpath(QStringLiteral("."));
        host()->resize(520, 360);
        // palette() gives a const reference, so a copy is changed and set back.
        QPalette dark = host()->palette();
        dark.setColor(QPalette::Window, tessaly::Colors::greyBgLight());
        host()->setPalette(dark);
        host()->setAutoFillBackground(true);
    }

    // Lays out build()'s widget on a stage, lets animations end, and saves it.
    void render(const QString& name, QSize size, const std::function<void(QWidget*)>& build)
    {
        // The stage is a local: leaving render() destroys it together with the widgets build() put
        // on it, so nothing is carried into the next picture.
        QWidget stage;
        stage.resize(size);
        QPalette dark = stage.palette();
        dark.setColor(QPalette::Window, tessaly::Colors::greyBgLight());
        stage.setPalette(dark);
        stage.setAutoFillBackground(true);
        // Built before show(), so the children appear together with the stage. A child parented
        // straight to a widget already on screen, as the "images" step would do, stays hidden
        // until it is shown itself.
        build(&stage);
        stage.show();
        advance(1000);
        save(name, stage.grab().toImage());
    }

    void save(const QString& name, const QImage& image)
    {
        const QString path = folder.filePath(name + QStringLiteral(".png"));
        // A failed ASSERT returns from save() alone: the test goes on to the next picture, but
        // this one is not counted, so the total at the end fails as well.
        ASSERT_TRUE(image.save(path)) << path.toStdString();
        // A blank picture means nothing was drawn.
        const QColor corner = image.pixelColor(0, 0);
        bool varied = false;
        // Looks at every third pixel both ways and stops at the first that differs from the
        // corner. For the 520 x 360 host at a device pixel ratio of 1 that is at most 174 x 120 =
        // 20,880 samples. A drawing thinner than three pixels can fall between them.
        for (int y = 0; y < image.height() && !varied; y += 3)
            for (int x = 0; x < image.width() && !varied; x += 3)
                varied = image.pixelColor(x, y) != corner;
        EXPECT_TRUE(varied) << name.toStdString();
        // Reached even when the blank check fails, since EXPECT doesn't return: the count is of
        // files written, not of pictures that passed.
        ++saved;
    }

    QDir folder;
    // Starts at 0 for each test, as gtest makes a new fixture object for every one.
    int saved = 0;
};

TEST_F(GalleryTest, RendersEveryControl)
{
    render(QStringLiteral("buttons"), QSize(460, 200), [](QWidget* stage) {
        // Given the stage as parent, the layout installs itself there, and addWidget() then hands
        // it the widgets made without a parent. A widget left out of the layout would be neither
        // drawn nor freed.
        auto* column = new QVBoxLayout(stage);
        auto* main = new DunmorButton;
        main->setTitle(QStringLiteral("Join table"), Qt::white, 15);
        main->updateAppearance();
        auto* accent = new DunmorButton;
        accent->setTitle(QStringLiteral("Register"), Qt::white, 15);
        accent->setAccented(true);
        accent->updateAppearance();
        auto* padded = new PaddedButton(4, 8, 4, 8);
        padded->setTitle(QStringLiteral("Padded"), Qt::white, 15);
        auto* disabled = new DunmorButton;
        disabled->setTitle(QStringLiteral("Disabled"), Qt::white, 15);
        disabled->updateAppearance();
        disabled->setEnabled(false);
        auto* plain = new Button;
        plain->setTitle(QStringLiteral("Plain with image"), Qt::white, 14);
        plain->setBackgroundColor(tessaly::Colors::navigationSolid());
        plain->setMainImage(SkinImages::named(QStringLiteral("chip")));
        // The element type is spelled out because the pointers are of different classes, and a
        // bare braced list of them has no common type to deduce.
        for (QWidget* w : std::initializer_list<QWidget*>{main, accent, padded, disabled, plain})
            column->addWidget(w);
    });

    render(QStringLiteral("labels"), QSize(320, 140), [](QWidget* stage) {
        auto* column = new QVBoxLayout(stage);
        // Long enough not to fit one line of the 320 pixel stage at ordinary font sizes, so the
        // picture shows how the label breaks its text.
        column->addWidget(new LabelText(QStringLiteral("A label from its text: centred, white, two lines at most")));
        auto* plain = new LabelText;
        plain->setText(QStringLiteral("Plain label in the skin's text colour"));
        column->addWidget(plain);
    });

    render(QStringLiteral("text-fields"), QSize(340, 300), [](QWidget* stage) {
        auto* column = new QVBoxLayout(stage);
        auto* name = new PokerTextField(false, false, 50);
        name->setPlaceholderText(QStringLiteral("User name"));
        auto* password = new PokerTextField(false, true, 50);
        password->setText(QStringLiteral("secret"));
        auto* row = new DunmorTextField(false, false, 40);
        row->setFixedHeight(60);
        row->textField()->setPlaceholderText(QStringLiteral("E-mail"));
        row->textField()->setText(QStringLiteral("ann@example.org"));
        row->descriptionLabel()->setText(QStringLiteral("Not a valid address"));
        // The row carries both a typed value and a description, so the error look is pictured with
        // all its parts filled.
        row->setError(true);
        auto* cool = new CoolEditableTextField;
        cool->setPlaceholder(QStringLiteral("Current password"));
        cool->setFixedHeight(36);
        auto* picker = new PopupButton;
        picker->addItems({QStringLiteral("Texas Hold'em"), QStringLiteral("Omaha")});
        picker->addArrow();
        for (QWidget* w : std::initializer_list<QWidget*>{name, password, row, cool, picker})
            column->addWidget(w);
    });

    render(QStringLiteral("switches-and-progress"), QSize(320, 160), [](QWidget* stage) {
        auto* column = new QVBoxLayout(stage);
        auto* toggle = new ToggleView;
        toggle->label()->setText(QStringLiteral("Mute sounds"));
        toggle->onSwitch()->setOn(true);
        toggle->setFixedHeight(44);
        auto* off = new ToggleView;
        off->label()->setText(QStringLiteral("Run it twice"));
        off->onSwitch()->setOn(false);
        off->setFixedHeight(44);
        auto* progress = new ProgressView;
        progress->setFixedHeight(10);
        progress->setProgress(60, QColor(0xF5, 0xB7, 0x32));
        column->addWidget(toggle);
        column->addWidget(off);
        column->addWidget(progress);
    });

    render(QStringLiteral("containers"), QSize(360, 240), [](QWidget* stage) {
        auto* column = new QVBoxLayout(stage);
        auto* header = new TopHeaderView;
        header->setFixedHeight(30);
        auto* three = new ThreeLabelView;
        three->setFixedHeight(24);
        auto* box = new SettingContainerView;
        box->nameLabel()->setText(QStringLiteral("Change password"));
        box->setFixedHeight(80);
        auto* pill = new ContainerLabelView;
        pill->setValues({2, 1, 0});
        pill->setActiveIndex(1);
        // Follows both setters, so the three values and the active index are in place when the
        // labels are reloaded.
        pill->reloadLabels();
        pill->setFixedSize(90, 18);
        auto* hover = new HoverView;
        hover->setFixedHeight(24);
        // Alpha 176 of 255 is about 69 % opaque, so the stage's background still shows through the
        // black.
        hover->setBackgroundColor(QColor(0, 0, 0, 176));
        for (QWidget* w : std::initializer_list<QWidget*>{header, three, box, pill, hover})
            column->addWidget(w);
    });

    render(QStringLiteral("images"), QSize(260, 120), [](QWidget* stage) {
        auto* fit = new AspectFitImage(SkinImages::named(QStringLiteral("lobby_logo")), stage);
        // The two pictures sit side by side: this one spans x 10 to 130, the next 150 to 250,
        // which leaves 10 pixels at the right of the 260 wide stage.
        fit->setGeometry(10, 10, 120, 100);
        auto* fill = new AspectFillImage(SkinImages::named(QStringLiteral("default_avatar")), stage);
        fill->setGeometry(150, 10, 100, 100);
        // A radius of 50 on a 100 x 100 square is half its side, which makes the avatar a full
        // circle.
        ViewLayer::setCornerRadius(fill, 50);
    });

    // From here on the pictures are of host(), because these controls are shown over an existing
    // widget instead of being placed in a layout.
    OstrelMessagePopup::show(QStringLiteral("Table closed"),
                             QStringLiteral("The table you were watching has been closed by the operator."), host());
    advance(1000);
    save(QStringLiteral("message-popup"), host()->grab().toImage());
    // The popup is looked up by type among the descendants of host(), as show() is called without
    // keeping a result. Escape and the second after it come before the next grab, which would
    // otherwise have the popup in it.
    QTest::keyClick(host()->findChild<OstrelMessagePopup*>(), Qt::Key_Escape);
    advance(1000);

    // One manager serves both questions below, so the first has to be gone before the second is
    // presented.
    AlertManager alerts;
    auto question = OstrelAlertView::create(QStringLiteral("Leave the table?"),
                                            QStringLiteral("Your chips go back to your balance."));
    question->addCancelAction();
    question->addAction(QStringLiteral("Leave"));
    // Ownership moves to the manager here. The local pointer must not be used afterwards, which is
    // why the Escape below reaches the alert through alerts.alerts().
    alerts.present(std::move(question), host());
    advance(1000);
    save(QStringLiteral("alert-question"), host()->grab().toImage());
    // first() needs a non-empty list, so this relies on the question still being up after the
    // second that passed.
    QTest::keyClick(alerts.alerts().first()->blurView(), Qt::Key_Escape);
    advance(1000);

    // Differs from the first question by the third argument, 30, and by the text field, so the two
    // pictures cover the alert with and without them.
    auto timed = OstrelAlertView::create(QStringLiteral("Re-enter the tournament?"), QStringLiteral("Buy-in 10.00"), 30);
    timed->addTextField(QStringLiteral("Promo code"));
    timed->addCancelAction();
    timed->addAction(QStringLiteral("Re-enter"));
    alerts.present(std::move(timed), host());
    advance(1000);
    save(QStringLiteral("alert-countdown-field"), host()->grab().toImage());
    QTest::keyClick(alerts.alerts().first()->blurView(), Qt::Key_Escape);
    advance(1000);

    DialogFactory::shared().showLoader(host());
    save(QStringLiteral("loading-overlay"), host()->grab().toImage());
    // The factory is a shared object that outlives this test, so the loader is taken down before
    // the next overlay goes on the same host().
    DialogFactory::shared().hideLoader();

    OverlayView::showOverlay(host(), QStringLiteral("Reconnecting…"), false);
    // Grabbed as soon as showOverlay() returns, with no advance() between: the overlay has to be
    // drawable at once.
    save(QStringLiteral("dimming-overlay"), host()->grab().toImage());
    OverlayView::hideOverlay(host(), false);

    // Six pictures come from render() and five from direct save() calls. Adding or dropping a
    // picture means changing this number too.
    EXPECT_EQ(saved, 11);
}

} // namespace
} // namespace varnel
