#pragma once
// The kinds of window the program keeps in its registry, each named once
// here: a misspelt kind does not compile, where a name looked up at run time
// would silently find nothing. The libraries add their rows under these
// kinds; the menus, keys and tests reach the windows through them.
#include <string_view>

// One entry per kind, by library.
#define ORVALON_WINDOW_KINDS(X)                                                                            \
    /* files */                                                                                            \
    X(frmAutoSave) X(frmDescription) X(frmScreenSaverSettings)                                             \
    /* main window */                                                                                      \
    X(frmSetTime) X(frmTimeStepControl)                                                                    \
    /* bodies */                                                                                           \
    X(ObjEdit) X(frmEditObjectsElements) X(frmCreateMultipleObjects) X(frmDeleteObjects) X(CreateObjectClass) \
    /* overlays */                                                                                         \
    X(frmPreferences) X(frmAbout) X(frmPointer) X(frmAddCaption) X(frmRotatingPeriod) X(Form2) X(HelpBrowser) \
    /* instruments */                                                                                      \
    X(frmOutputFile) X(frmSystemic) X(frmSystemEnergy) X(frmSpectrum) X(OrbitCalculator)                  \
    X(DistBoxForms) X(OrbitBoxForms) X(DeltaLongBoxForms) X(RefBoxOrbit1) X(RefBoxS) X(RefBox1) X(RefBox2) \
    X(frmScreenScale) X(frmTimeRate) X(frmFocusObject) X(frmDateAndTime) X(frmGraphicsOptions)             \
    /* autopilot */                                                                                        \
    X(ThrustBoxForms) X(FormControlCenter) X(frmScreenShots) X(frmAutoPilot) X(frmAddCaptionAutopilot)

namespace platform {

#define ORVALON_WINDOW_KIND_ENUM(name) name,
enum class Win { ORVALON_WINDOW_KINDS(ORVALON_WINDOW_KIND_ENUM) };
#undef ORVALON_WINDOW_KIND_ENUM

// The kind's name, for messages.
std::string_view KindName(Win kind);

}  // namespace platform
