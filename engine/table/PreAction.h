#pragma once

namespace tessaly {

// The action the user arms before their turn; the table manager plays it
// when the turn arrives.
enum class PreAction { callAny, fold, checkFold, check, call, none };

// What an armed action stands for once the bet rose past the level it was
// armed at: a check or a call is cancelled, a check-or-fold is a fold, a fold
// and a call of any amount stay.
constexpr PreAction afterRise(PreAction armed)
{
    switch (armed) {
    case PreAction::callAny: return PreAction::callAny;
    case PreAction::fold:
    case PreAction::checkFold: return PreAction::fold;
    case PreAction::check:
    case PreAction::call:
    case PreAction::none: break;
    }
    return PreAction::none;
}

} // namespace tessaly
