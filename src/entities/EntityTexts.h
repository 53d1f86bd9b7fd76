// Texts the painted entries show of the model's entities.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <memory>

class Code;
class Memoable;
class wxDC;
class wxFont;

// A code's name, with as much of its ancestors' path in front as fits.
wxString shortenCodePath(wxDC& dc, const Code& code, const wxFont& font, int maxWidth, wxSize& extent);

// "Comment" of the item's kind, with the start of its memo (160 characters
// and an ellipsis when it is longer).
wxString getMemoTitle(const std::shared_ptr<Memoable>& item);
