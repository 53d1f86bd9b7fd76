// Precompiled header of the GUI libraries: the headless one, the signals and
// the toolkit headers most GUI sources include (wx/wxprec.h brings none of
// them outside MSVC).
#pragma once

#include "pch.h"

#include <boost/signals2.hpp>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/event.h>
#include <wx/font.h>
#include <wx/frame.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/weakref.h>
#include <wx/window.h>
