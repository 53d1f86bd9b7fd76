/*
 * Keeps pixel values in step with a scale factor and the element style. The bind functions store a
 * copy of each value and write its target at once; doRescale later walks the same stores and
 * writes them again. Style changes arrive through onElementStyleChanged, resolution changes
 * through onDPIChanged and refreshScale, which re-reads the factor first. Sizer items carry their
 * value as user data, and two registries list the items still to be served. The main window's
 * factor is shared: once it is known, initScale prefers it to the object's own window.
 */
#include "gui/PPISupport.h"

#include "gui/Fonts.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/event.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <cmath>
#include <limits>

namespace {

// The process-wide factor of the main window; GUI thread only.
double mainScale = 1.0;
// A separate flag, because 1.0 is also a valid measured factor and could not mark "not read yet".
bool mainScaleKnown = false;

// The pixel height of the scale-support font at 96 DPI (11 pt).
constexpr double designFontHeight = 18.0;

wxWindow* asWindow(PPISupport* object)
{
    return dynamic_cast<wxWindow*>(object);
}

} // namespace

int scaleInt(int value, double factor)
{
    if (value < 0)
        return value;
    const double scaled = std::round(value * factor);
    // Clamps before the cast, which would be undefined for a value beyond int: 2000000000 at 1.5
    // gives the largest int. The negated comparison catches NaN too. Ordinary values just round: 5
    // at 1.25 is 6.25 and gives 6, at 1.5 it is 7.5 and gives 8.
    if (!(scaled < static_cast<double>(std::numeric_limits<int>::max())))
        return std::numeric_limits<int>::max();
    return scaled > 0 ? static_cast<int>(scaled) : 0;
}

wxSize scaleSize(const wxSize& size, double factor)
{
    return {scaleInt(size.x, factor), scaleInt(size.y, factor)};
}

wxPoint scalePoint(const wxPoint& point, double factor)
{
    return {scaleInt(point.x, factor), scaleInt(point.y, factor)};
}

double platformScale(const wxWindow* window)
{
#ifdef wxHAS_DPI_INDEPENDENT_PIXELS
    // Logical pixels: the toolkit scales for the screen; scaling again here
    // would double every size on a high-resolution screen.
    (void)window;
    return 1.0;
#else
    return window ? window->GetDPIScaleFactor() : 1.0;
#endif
}

double textScaleForHeight(int fontHeight)
{
    // A height of 27 gives 1.5, and 23 gives 1.277, which ends as 1.3.
    const double ratio = fontHeight / designFontHeight;
    if (ratio <= 1.0)
        return 1.0;
    // To the nearest tenth, halves up: an exact ratio such as 1.5 or 2.0 stays
    // as it is.
    return std::max(1.0, std::round(ratio * 10.0) / 10.0);
}

// Reads no factor: the derived window does not exist yet at this point. Until initScale,
// updateScale or a first rescale runs, the factor is 1.0.
PPISupport::PPISupport() = default;

PPISupport::PPISupport(wxWindow* window) : window(window)
{
    // Published before initScale runs, so that this object already takes the shared factor like
    // those built after it.
    if (window && window->GetId() == mainWindowId) {
        mainWindow = window;
        mainScale = platformScale(window);
        mainScaleKnown = true;
    }
    initScale();
}

PPISupport::~PPISupport()
{
    // The item registries stay with the sizer items that still point to them
    // only weakly: emptying is enough.
    spacers->clear();
    borders->clear();
    // The binding names this object as receiver, so it must go before the object does. The weak
    // reference is null if the handler was destroyed first.
    if (wxEvtHandler* handler = dpiHandler.get())
        handler->Unbind(wxEVT_DPI_CHANGED, &PPISupport::onDPIChanged, this);
}

double PPISupport::getScale()
{
    return scaleFactor;
}

double PPISupport::getMainScale()
{
    return mainScale;
}

bool PPISupport::isMainScaleKnown()
{
    return mainScaleKnown;
}

void PPISupport::initScale()
{
    // The shared factor wins even over the object's own window. When called from the constructor
    // with a null window, the cast to wxWindow finds nothing and the factor stays 1.0.
    if (mainScaleKnown)
        scaleFactor = mainScale;
    else if (window)
        scaleFactor = platformScale(window.get());
    else if (wxWindow* self = asWindow(this))
        scaleFactor = platformScale(self);
    scaleInitialised = true;
}

void PPISupport::updateScale()
{
    // Unlike initScale, this asks the object's own window first and ignores the shared factor.
    // Only the main window's object passes its new factor on to the others, and they take it up at
    // their next initScale. With no window at all the factor is kept.
    if (window) {
        scaleFactor = platformScale(window.get());
        if (mainWindow && mainWindow.get() == window.get()) {
            mainScale = scaleFactor;
            mainScaleKnown = true;
        }
    } else if (wxWindow* self = asWindow(this)) {
        scaleFactor = platformScale(self);
    }
}

int PPISupport::scale(const BaseSize<int>& value)
{
    return scaleInt(value.get(getElementStyle()), getScale());
}

wxPoint PPISupport::scalePoint(const BaseSize<wxPoint>& value)
{
    return ::scalePoint(value.get(getElementStyle()), getScale());
}

wxSize PPISupport::scaleSize(const BaseSize<wxSize>& value)
{
    return ::scaleSize(value.get(getElementStyle()), getScale());
}

void PPISupport::scaleInto(int& out, const BaseSize<int>& value, double factor)
{
    // Stores no binding, so a rescale does not rewrite out. The registration below only makes a
    // style change cause a rescale, and the caller has to call this again, for instance from
    // afterRescale.
    out = scaleInt(value.get(getElementStyle()), factor);
    checkStyleDependence(value);
}

void PPISupport::bindInt(int* target, const BaseSize<int>& value)
{
    // The address is the key and is written through on every rescale. There is no way to unbind,
    // so the target must live as long as this object.
    ints.insert_or_assign(target, value);
    *target = scale(value);
    checkStyleDependence(value);
}

void PPISupport::bindSize(wxSize* target, const BaseSize<wxSize>& value)
{
    sizes.insert_or_assign(target, value);
    *target = scaleSize(value);
    checkStyleDependence(value);
}

void PPISupport::bindString(wxString* target, const BaseSize<wxString>& value)
{
    // Only the element style picks the text; the scale factor plays no part.
    strings.insert_or_assign(target, value);
    *target = value.get(getElementStyle());
    checkStyleDependence(value);
}

int* PPISupport::createScaledInt(const BaseSize<int>& value)
{
    // The int sits in its own heap block, so the pointer stays valid while the list grows. The 0
    // is overwritten by bindInt at once.
    int* target = ownedInts.emplace_back(std::make_unique<int>(0)).get();
    bindInt(target, value);
    return target;
}

wxSize* PPISupport::createScaledSize(const BaseSize<wxSize>& value)
{
    wxSize* target = ownedSizes.emplace_back(std::make_unique<wxSize>()).get();
    bindSize(target, value);
    return target;
}

wxString* PPISupport::createScaledString(const BaseSize<wxString>& value)
{
    wxString* target = ownedStrings.emplace_back(std::make_unique<wxString>()).get();
    bindString(target, value);
    return target;
}

void PPISupport::setWindowSize(wxWindow* target, const BaseSize<wxSize>& value)
{
    if (!target)
        return;
    const wxSize size = scaleSize(value);
    target->SetSize(size);
    target->SetMinSize(size);
    // A second call for the same window replaces its value; two entries would set two sizes in
    // turn on each rescale. Entries of destroyed windows hold null and cannot match.
    auto bound = std::find_if(windows.begin(), windows.end(),
                              [target](const auto& binding) { return binding.first.get() == target; });
    if (bound != windows.end())
        bound->second = value;
    else
        windows.emplace_back(target, value);
    checkStyleDependence(value);
}

BaseSize<int> PPISupport::getBinding(const int* target) const
{
    const auto found = ints.find(const_cast<int*>(target));
    return found != ints.end() ? found->second : BaseSize<int>();
}

wxSize PPISupport::spacerSize(int orientation, int value)
{
    // A value of 20 becomes (0, 20) in a vertical box sizer and (20, 0) in a horizontal one.
    // Sizers that are not box sizers report orientation 0 and so get a width.
    return (orientation & wxVERTICAL) ? wxSize(0, value) : wxSize(value, 0);
}

namespace {

int orientationOf(wxSizer* sizer)
{
    const auto* box = dynamic_cast<wxBoxSizer*>(sizer);
    return box ? box->GetOrientation() : 0;
}

} // namespace

wxSizerItem* PPISupport::addSpacer(wxSizer* sizer, const BaseSize<int>& value)
{
    const wxSize size = spacerSize(orientationOf(sizer), scale(value));
    wxSizerItem* item = sizer->Add(size.x, size.y);
    registerSpacer(sizer, item, value);
    return item;
}

wxSizerItem* PPISupport::insertSpacer(wxBoxSizer* sizer, int index, const BaseSize<int>& value)
{
    // Sized along the sizer at once, so the cross direction is never widened
    // until the next rescale.
    const wxSize size = spacerSize(orientationOf(sizer), scale(value));
    wxSizerItem* item = sizer->Insert(static_cast<size_t>(index), size.x, size.y, 0, 0, 0);
    registerSpacer(sizer, item, value);
    return item;
}

void PPISupport::attach(wxSizerItem* item, const BaseSize<int>& value, int orientation, bool isSpacer)
{
    // The sizer item takes ownership through SetUserData and deletes the copy with itself.
    auto* carried = new BaseSize<int>(value);
    // The earlier user data goes first: it unregisters the item from its set.
    item->SetUserData(carried);
    // Registration must follow the swap above, or the old data would remove the new entry as it
    // goes. An item carries a single value, so calling setBorder on a spacer moves it to the other
    // registry and its length no longer follows the scale.
    if (isSpacer) {
        carried->setOwner(orientation, item, spacers);
        spacers->insert(item);
    } else {
        carried->setOwner(item, borders);
        borders->insert(item);
    }
    checkStyleDependence(value);
}

void PPISupport::registerSpacer(wxSizer* sizer, wxSizerItem* item, const BaseSize<int>& value)
{
    if (item)
        attach(item, value, orientationOf(sizer), true);
}

void PPISupport::setSpacerSize(wxSizerItem* item, const BaseSize<int>& value)
{
    // Compares the pointer only, so an item that was already deleted is turned away before
    // anything reads from it.
    if (spacers->count(item) == 0)
        return;
    // The orientation is taken over from the old value, which attach is about to delete.
    const auto* old = dynamic_cast<BaseSize<int>*>(item->GetUserData());
    attach(item, value, old ? old->getOrientation() : 0, true);
}

void PPISupport::setBorder(wxSizerItem* item, const BaseSize<int>& value)
{
    if (!item)
        return;
    item->SetBorder(scale(value));
    attach(item, value, 0, false);
}

void PPISupport::unregisterBorder(wxSizerItem* item)
{
    borders->erase(item);
}

void PPISupport::rescale()
{
    // A rescale asked for while one is running, for instance from afterRescale, is ignored instead
    // of recursing.
    if (!rescaleRunning)
        doRescale();
}

void PPISupport::refreshScale()
{
    updateScale();
    std::unique_ptr<wxDC> replaced;
    if (measureDC && asWindow(this)) {
        // createMeasureDC returns early while a DC is set, so the old one has to be moved out
        // first. If no DC was made yet, none is made here.
        replaced = std::move(measureDC);
        createMeasureDC();
    }
    beforeRescale();
    rescale();
    // The old measuring DC was kept until here for a rescale that still used it.
    replaced.reset();
}

void PPISupport::onDPIChanged(wxDPIChangedEvent& event)
{
    refreshScale();
    // Lets the other handlers of the event, the toolkit's own included, see the change as well.
    event.Skip();
}

void PPISupport::onElementStyleChanged(const ElementStyleChange&)
{
    rescale();
}

void PPISupport::rescaleSpacer(wxSizerItem* item)
{
    const auto* value = dynamic_cast<BaseSize<int>*>(item->GetUserData());
    if (!value)
        return;
    // AssignSpacer installs a new spacer that starts out shown, so a hidden one has to be hidden
    // again.
    const bool shown = item->IsShown();
    item->AssignSpacer(spacerSize(value->getOrientation(), scale(*value)));
    if (!shown)
        item->Show(false);
}

void PPISupport::rescaleBorder(wxSizerItem* item)
{
    if (const auto* value = dynamic_cast<BaseSize<int>*>(item->GetUserData()))
        item->SetBorder(scale(*value));
}

void PPISupport::doRescale()
{
    rescaleRunning = true;
    // Serves objects made by the default constructor, whose factor has not been read so far.
    if (!scaleInitialised)
        initScale();
    for (auto& [target, value] : ints)
        *target = scale(value);
    for (auto& [target, value] : sizes)
        *target = scaleSize(value);
    // Copies of the sets: replacing a spacer must not disturb the walk.
    for (wxSizerItem* item : SizerItemRegistry(*spacers))
        if (spacers->count(item) != 0)
            rescaleSpacer(item);
    for (wxSizerItem* item : SizerItemRegistry(*borders))
        if (borders->count(item) != 0)
            rescaleBorder(item);
    std::erase_if(windows, [](const auto& binding) { return !binding.first; });
    for (auto& [target, value] : windows) {
        // Sizing one window sends events whose handlers may destroy another one further on in the
        // list.
        if (!target)
            continue;
        const wxSize size = scaleSize(value);
        target->SetSize(size);
        target->SetMinSize(size);
    }
    for (auto& [target, value] : strings)
        *target = value.get(getElementStyle());
    // Runs after all bindings are rewritten, so an override sees only new values and can lay out
    // with them.
    afterRescale();
    // Cached best sizes still reflect the old pixels. They are dropped from this window up to its
    // top-level window, so the next layout measures afresh.
    if (wxWindow* self = asWindow(this))
        for (wxWindow* w = self; w; w = w->IsTopLevel() ? nullptr : w->GetParent())
            w->InvalidateBestSize();
    // Bound once, at the first rescale rather than in the constructor, where the cast to the
    // derived handler would still fail.
    if (!dpiHandler)
        if (auto* handler = dynamic_cast<wxEvtHandler*>(this)) {
            handler->Bind(wxEVT_DPI_CHANGED, &PPISupport::onDPIChanged, this);
            dpiHandler = handler;
        }
    rescaleRunning = false;
}

void PPISupport::checkAllStyleDependence()
{
    const auto anyOverrides = [](const auto& bindings) {
        return std::any_of(bindings.begin(), bindings.end(), [](const auto& b) { return b.second.hasOverrides(); });
    };
    const auto anyCarried = [](const SizerItemRegistry& items) {
        return std::any_of(items.begin(), items.end(), [](wxSizerItem* item) {
            const auto* value = dynamic_cast<BaseSize<int>*>(item->GetUserData());
            return value && value->hasOverrides();
        });
    };
    // Entries of destroyed windows go first, so their values no longer count towards the
    // registration.
    std::erase_if(windows, [](const auto& binding) { return !binding.first; });
    if (anyOverrides(ints) || anyCarried(*spacers) || anyOverrides(sizes) || anyCarried(*borders) ||
        anyOverrides(windows) || anyOverrides(strings))
        registerElement(false);
}

void PPISupport::createMeasureDC()
{
    if (measureDC)
        return;
    // A memory DC on a 1x1 bitmap measures like the window does and needs no
    // realised window (measuring outside a paint event is unreliable on GTK).
    auto dc = std::make_unique<wxMemoryDC>();
    wxBitmap bitmap(1, 1);
    dc->SelectObject(bitmap); // the DC keeps its own reference
    measureDC = std::move(dc);
}

double PPISupport::getTextScale()
{
    createMeasureDC();
    // An empty DC was filled just above, so this mainly concerns one that cannot be used, such as
    // one given to setMeasureDC.
    if (!measureDC || !measureDC->IsOk())
        return 1.0;
    measureDC->SetFont(Fonts::getFont(LINUX_SCALE_SUPPORT_FONT));
    return textScaleForHeight(measureDC->GetCharHeight());
}
