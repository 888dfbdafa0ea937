#pragma once
// The entries of the main window's menu bar and its two pop-up menus, in
// menu order, named as the menu table in Form1_menus.cpp names them (the
// compiler holds the two to the same entries in the same order). Code that
// reaches an entry names it here, so a misspelt entry does not compile.
#include <cstddef>

enum class MenuEntry {
    mnuFile, mnuNew, mnuOpenBeta, OpenMnu, mnuSaveBeta, mnuSave, mnuSaveAndArchive, mnuSaveAsBeta, SaveasMnu,
    mnuAutoSave, mnuOutputFile, mnuSystemicOutputFile, mnuScreenShots, mnuDescription, mnuFullResume, mnuSandbox,
    mnuResumeWithCommands, seperator3, ExitMnu, recentFilesSep, mnuRecent1, mnuRecent2, mnuRecent3, mnuRecent4,
    Objectsmnu, EditObjMnu, mnuEditObjectElements, CreateObjClassmnu, mnuDeleteObjects,
    ViewMnu, mnuZoomIn, mnuZoomOut, mnuLine, rb1, rb2, mnuRefBoxS, mnuOrbitRef1, mnuAddDeltaLongBox, mnuAddOEB,
    OrbitCalculatorMnu, mnuAddThrustBox, mnuShowControlPanel, mnuEnergy, mnuSpectrum, mnuDashboard,
    mnuShowScreenScale, mnuShowTimeRate, mnuFocusObject, mnuDateAndTime, mnuGraphicsOptions, mnuShowAll,
    mnuAlignVertically, mnuAlignHorizontal, mnuHideAll, mnuScreenScale, mnuPointer, mnuFullScreen, mnuBetaBox,
    seperator, mnuExaggerateObjectSize, mnuRotatingFrame, mnuRotatingFrameAdjustment, sep30, mnuAddCaption,
    mnuPreferences,
    mnuTime, mnuPausePlay, sep34, mnuSetTime, sepTime1, mnuTimeForward, mnutimebackwards, tssep, mnuTimeStepControl,
    mnuAutoPilot,
    Helpmnu, mnuOrvlHelp, mnuOnlineHelp, dim5, mnuAbout,
    mnuBeta, mnuChooseDLL, mnuRelativeView,
    PopUpObjLabel, mnuDisplayOrbitalElements, mnuFocusThisObject, mnuEditThisObject, mnuDeleteThisObject,
    mnuScale, mnuScalePreferences, mnuScaleHide,
};

inline constexpr std::size_t kMenuEntryCount = static_cast<std::size_t>(MenuEntry::mnuScaleHide) + 1;

// The recent-file entry i (1..4).
constexpr MenuEntry RecentEntry(int i) {
    return static_cast<MenuEntry>(static_cast<int>(MenuEntry::mnuRecent1) + i - 1);
}
