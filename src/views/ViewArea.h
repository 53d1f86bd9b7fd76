// The six views of the main window's middle (text, selection, group, summary,
// table, search) share this base: the view switch, the view selector and the
// project life cycle handle every view through it alone.
#pragma once

#include "components/Component.h"

#include <wx/panel.h>

#include <memory>
#include <string>

class RTFExportData;

// The view ids: each is at once the window id of the view's panel, the key
// under which the view panel area holds it, its selector tab's id and the
// view type of its RTF export record.
namespace view_id {
inline constexpr int TABLE = 269;
inline constexpr int TABLE_TEXTS = 270;
inline constexpr int TABLE_CODES = 271;
inline constexpr int VIEW_PANEL_AREA = 272;
inline constexpr int SEARCH = 273;
inline constexpr int SELECTIVE = 275;
inline constexpr int SUMMARY = 281;
inline constexpr int TEXT = 283;
inline constexpr int GROUP = 285;
inline constexpr int VIEW_SELECTOR = 153;
} // namespace view_id

struct ViewAreaData {
    // Shown on the view's selector tab; set from the view's label key when
    // it builds its elements.
    std::wstring label;

    bool operator==(const ViewAreaData&) const = default;
};

struct ViewAreaState {
};

class ViewArea : public wxPanel, public DataTransmitter<ViewAreaData, ViewAreaState> {
public:
    // Created with the view id as window id, wxWANTS_CHARS and the name
    // "panel"; the factory of the concrete view runs init() afterwards.
    ViewArea(wxWindow* parent, int viewId);
    ~ViewArea() override;

    // Switches the view's active parts (splitters, editors, filters, the
    // controller following its sub-view) on or off.
    virtual void setActive(bool active) = 0;
    // Back to the state of a freshly loaded project: editors cleared,
    // filters reset.
    virtual void reset() = 0;

    // Takes the focus whenever the view is shown, when set (search view).
    wxWindow* getForcedFocusWindow() const { return forcedFocusWindow; }
    // Takes the focus when the view is shown and nothing else applies.
    wxWindow* getDefaultFocusWindow() const { return defaultFocusWindow; }

protected:
    // Non-owning: both are child windows of the view, set by postInit.
    wxWindow* defaultFocusWindow = nullptr;
    wxWindow* forcedFocusWindow = nullptr;
};

// A view whose current content can be written as an RTF document.
class ViewRTFExportable {
public:
    virtual ~ViewRTFExportable() = default;
    // A new record of what the view shows now; the caller owns it.
    virtual std::unique_ptr<RTFExportData> getRTFExportData() = 0;
};
