// Resolution scaling: PPISupport gives a window, panel, dialog or control
// pixel sizes that follow the screen's scale factor and the element style.
// The owner binds its numbers, sizes, texts, sizer spacers, sizer borders and
// child window sizes to BaseSize values; each bound target holds the value for
// the current element style times the scale factor, and is rewritten when the
// style changes, when the window reports a new resolution, or on rescale().
//
// Scaling rule: a negative value (-1 marks a size that is not fixed) is used
// unchanged, any other becomes round(v * factor) with halves away from zero.
//
// On GTK pixels are logical, so the platform factor is 1.0; the factor is read
// through the virtual getScale, which tests override to cover 1.25 and 1.5.
#pragma once

#include "gui/BaseSize.h"
#include "gui/ElementStyleAwareness.h"

#include <wx/dc.h>
#include <wx/weakref.h>

#include <list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class wxBoxSizer;
class wxDPIChangedEvent;
class wxEvtHandler;
class wxSizer;
class wxSizerItem;
class wxWindow;

// The window id of the main window, whose factor is shared process-wide.
inline constexpr int mainWindowId = 100;

int scaleInt(int value, double factor);
wxSize scaleSize(const wxSize& size, double factor);
wxPoint scalePoint(const wxPoint& point, double factor);
// The toolkit's factor for the window: 1.0 where pixels are logical (GTK).
double platformScale(const wxWindow* window);
// The factor by which text is larger than the design assumes, from the pixel
// height of the scale-support font: h / 18 rounded to one decimal, at least 1.
double textScaleForHeight(int fontHeight);

class PPISupport : public ElementStyleAwareness {
public:
    PPISupport();
    // Holds the window weakly; the main window (id 100) publishes its factor.
    explicit PPISupport(wxWindow* window);
    ~PPISupport() override;

    // ---- Scale.
    virtual double getScale();
    void initScale();
    void updateScale();
    // The process-wide factor of the main window, and whether it is known.
    static double getMainScale();
    static bool isMainScaleKnown();

    int scale(const BaseSize<int>& value);
    wxPoint scalePoint(const BaseSize<wxPoint>& value);
    wxSize scaleSize(const BaseSize<wxSize>& value);
    void scaleInto(int& out, const BaseSize<int>& value, double factor);

    // ---- Bindings: each keeps a copy of the value, replaces an earlier binding
    // of the same target, writes the target now and registers for element style
    // changes when the value depends on the style.
    void bindInt(int* target, const BaseSize<int>& value);
    void bindSize(wxSize* target, const BaseSize<wxSize>& value);
    void bindString(wxString* target, const BaseSize<wxString>& value);
    // The created targets are owned by this object and live as long as it.
    int* createScaledInt(const BaseSize<int>& value);
    wxSize* createScaledSize(const BaseSize<wxSize>& value);
    wxString* createScaledString(const BaseSize<wxString>& value);
    // Size and minimum size of the window; a window that is destroyed is dropped.
    void setWindowSize(wxWindow* window, const BaseSize<wxSize>& value);
    // The value bound to the int, or 0 when none is.
    BaseSize<int> getBinding(const int* target) const;

    // ---- Sizer spacers and borders. The item carries its own copy of the
    // value as user data; when the sizer deletes the item the copy unregisters
    // it, also after this object has gone.
    wxSizerItem* addSpacer(wxSizer* sizer, const BaseSize<int>& value);
    wxSizerItem* insertSpacer(wxBoxSizer* sizer, int index, const BaseSize<int>& value);
    void registerSpacer(wxSizer* sizer, wxSizerItem* item, const BaseSize<int>& value);
    // Only for a registered spacer; it takes the new size at the next rescale.
    void setSpacerSize(wxSizerItem* item, const BaseSize<int>& value);
    void setBorder(wxSizerItem* item, const BaseSize<int>& value);
    void unregisterBorder(wxSizerItem* item);
    const SizerItemRegistry& getSpacers() const { return *spacers; }
    const SizerItemRegistry& getBorders() const { return *borders; }

    // ---- Rescaling.
    // Rewrites every binding unless a rescale of this object is running.
    void rescale();
    // Re-reads the factor, then rescales (a resolution change without event).
    void refreshScale();
    void checkAllStyleDependence();

    // ---- Text measuring.
    void createMeasureDC();
    wxDC* getMeasureDC() const { return measureDC.get(); }
    void setMeasureDC(std::unique_ptr<wxDC> dc) { measureDC = std::move(dc); }
    // textScaleForHeight of the scale-support font measured in the measuring
    // DC; 1 when there is none.
    double getTextScale();

protected:
    void onElementStyleChanged(const ElementStyleChange& change) override;
    // Hooks: after the factor was re-read and before rescaling; after rescaling.
    virtual void beforeRescale() {}
    virtual void afterRescale() {}
    virtual void onDPIChanged(wxDPIChangedEvent& event);

    void doRescale();
    template <class T>
    void checkStyleDependence(const BaseSize<T>& value)
    {
        if (value.hasOverrides())
            registerElement(false);
    }

private:
    void rescaleSpacer(wxSizerItem* item);
    void rescaleBorder(wxSizerItem* item);
    void attach(wxSizerItem* item, const BaseSize<int>& value, int orientation, bool isSpacer);
    wxSize spacerSize(int orientation, int value);

    bool scaleInitialised = false;
    wxWeakRef<wxWindow> window;
    wxWeakRef<wxWindow> mainWindow;
    double scaleFactor = 1.0;
    wxWeakRef<wxEvtHandler> dpiHandler; // the handler the DPI event is bound to
    std::unique_ptr<wxDC> measureDC;
    bool rescaleRunning = false;

    std::shared_ptr<SizerItemRegistry> spacers = std::make_shared<SizerItemRegistry>();
    std::shared_ptr<SizerItemRegistry> borders = std::make_shared<SizerItemRegistry>();
    std::map<int*, BaseSize<int>> ints;
    std::map<wxSize*, BaseSize<wxSize>> sizes;
    std::map<wxString*, BaseSize<wxString>> strings;
    std::vector<std::pair<wxWeakRef<wxWindow>, BaseSize<wxSize>>> windows;
    // The targets made by the create operations.
    std::list<std::unique_ptr<int>> ownedInts;
    std::list<std::unique_ptr<wxSize>> ownedSizes;
    std::list<std::unique_ptr<wxString>> ownedStrings;
};
