/*
 * Keeps one square for each marker added and answers membership, hits and drawing from that list.
 * The list holds its comments weakly, so a lookup has to lock or test them first.
 */
#include "editor/VisibleComments.h"

#include "data/Comment.h"

#include <wx/dc.h>

namespace {

// A bookmark 16 x 24 at (8, 4) with a V notch in its lower edge.
const char* const COMMENT_ICON =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">)"
    R"(<path d="M8 4 H24 V28 L16 23.87 L8 28 Z" fill="#242424"/></svg>)";

constexpr int HOVERED_INTENSITY = 70;
constexpr int PLAIN_INTENSITY = 30;

} // namespace

VisibleComments::VisibleComments() : icon(COMMENT_ICON) {}

VisibleComments::~VisibleComments() = default;

void VisibleComments::addMarker(int x, int y, const std::shared_ptr<Comment>& comment)
{
    markers.push_back(CommentMarker{wxRect(x, y, markerSize, markerSize), comment});
}

bool VisibleComments::contains(const Comment* comment) const
{
    for (const CommentMarker& marker : markers)
        if (marker.comment.lock().get() == comment)
            return true;
    return false;
}

CommentMarker VisibleComments::hitTest(int x, int y) const
{
    // Markers whose comment has died are passed over, so a living one at the same place can still
    // be hit.
    for (const CommentMarker& marker : markers)
        if (marker.rect.Contains(x, y) && !marker.isEmpty())
            return marker;
    return CommentMarker{};
}

void VisibleComments::draw()
{
    for (const CommentMarker& marker : markers) {
        const wxRect square(marker.rect.GetPosition(), wxSize(markerSize, markerSize));
        // The pointer inside the square raises the intensity from 30 to 70.
        const int intensity = square.Contains(pointer) ? HOVERED_INTENSITY : PLAIN_INTENSITY;
        drawBitmap(icon, square.GetSize(), intensity, tintColour, square.GetPosition(), false);
    }
}
