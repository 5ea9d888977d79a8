#pragma once

namespace varnel {

// Receives the draw-game decisions of the discard buttons (the game window).
class TripleDrawActionDelegate {
public:
    virtual ~TripleDrawActionDelegate() = default;
    // The player keeps every card.
    virtual void standPatTapped() = 0;
    // The player replaces the chosen cards.
    virtual void discardTapped() = 0;
};

} // namespace varnel
