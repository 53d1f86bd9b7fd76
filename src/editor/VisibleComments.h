// The comment markers of an editor's view: a bookmark icon in the right
// padding, level with the line where each visible comment begins.
//
// A marker holds its comment weakly and no block: the chain or the comments
// may change between the paint that made the markers and a click on one, so
// whoever acts on a marker finds its block again and checks that the
// comment still lives.
#pragma once

#include "gui/DrawingSupport.h"
#include "gui/SvgIcon.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <memory>
#include <vector>

class Comment;

struct CommentMarker {
    wxRect rect{-1, -1, -1, -1};
    std::weak_ptr<Comment> comment;

    bool isEmpty() const { return comment.expired(); }
};

class VisibleComments : public DrawingSupport {
public:
    VisibleComments();
    ~VisibleComments() override;

    void clear() { markers.clear(); }
    void addMarker(int x, int y, const std::shared_ptr<Comment>& comment);
    bool contains(const Comment* comment) const;
    // The first marker whose square holds the point and whose comment still
    // lives; an empty marker when none does.
    CommentMarker hitTest(int x, int y) const;
    const std::vector<CommentMarker>& getMarkers() const { return markers; }

    void setMarkerSize(int size) { markerSize = size; }
    int getMarkerSize() const { return markerSize; }
    void setTintColour(const wxColour& colour) { tintColour = colour; }
    void setPointer(const wxPoint& point) { pointer = point; }
    void setScale(double value) { scale = value; }
    double getScale() const { return scale; }

    void draw() override;

private:
    std::vector<CommentMarker> markers;
    SvgIcon icon;
    wxColour tintColour{255, 255, 255};
    int markerSize = 0;
    double scale = 1.0;
    wxPoint pointer{0, 0};
};
