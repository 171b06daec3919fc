#pragma once

class QCursor;

namespace Tvwa {

// The one "cursor hidden" state of a window. Hiding twice or showing twice changes nothing,
// so the application's override-cursor stack holds at most one entry of ours, however many
// paths ask for it.
class TvwCursorHider
{
public:
    TvwCursorHider() = default;
    ~TvwCursorHider();
    TvwCursorHider(const TvwCursorHider&) = delete;
    TvwCursorHider& operator=(const TvwCursorHider&) = delete;

    void hide();
    // A cursor that is all but transparent: some pointer devices stop moving without one.
    void hideAlmost();
    void show();
    [[nodiscard]] bool isHidden() const { return m_hidden; }

private:
    void hideWith(const QCursor& cursor);

    bool m_hidden = false;
};

} // namespace Tvwa
