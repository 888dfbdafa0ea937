#pragma once
// The engine's procedures, under the names the rest of the program uses.
#include <string>
#include <vector>

#include "engine/hooks.h"
#include "engine/state.h"

namespace Module1 {

// Body table services.
int FindObjectByName(const std::string& name);
// The last body whose name a list entry or box shows as shown: the name
// itself, or a long name as windows show it elided. 0 when none.
int FindObjectShownAs(const std::string& shown);
int32_t MakeTrailColor(int32_t color);
// A slot past the last body may still hold a deleted body's engine and
// orientation settings; a new body put there starts without them.
void ClearDriveState(int i);
void RecenterOnBody1();

// Time step, direction and pause.
// False, and nothing changed, when the factor is not a positive number or a
// mass, velocity or direction would overflow or become 0 at the new step.
bool DivideTimeStep(double f);
bool MultiplyTimeStep(double f);
// Brings the step to exactly target: the table is divided by the ratio of
// the two steps when the step is above the target, multiplied by it when
// below, and the step becomes the target itself. False, and nothing changed,
// when the step already is the target, when either is not a positive number,
// or when a stored value would not survive the rescale.
bool RescaleTimeStepTo(double target);
inline constexpr const char* kTimeStepRefused =
    "The time step was not changed: at the new step a mass, velocity or direction would overflow or become 0.";
engine::TimeRateText TimeRateTexts(double timescale);

// Collisions.
double SphereVolume(double d);
double DensityOf(double mass, double d);
double DiameterFromDensity(double mass, double density);

// Deletion. Each deletes the bodies given (indexes as the table stands; any
// that is no body is passed over) with the same result as deleting them one at
// a time from the highest down, but closes the table up in one pass. The
// NoRefresh forms leave the labels and the body lists to the caller, which
// rebuilds and refreshes them once.
void DeleteObject(int k);
void DeleteObjectNoRefresh(int k);
void DeleteObjects(std::vector<int> ks);
void DeleteObjectsNoRefresh(std::vector<int> ks);
void ResetObjectLabels();
void RefreshObjectLists();

// While a batch is open, deletions leave the labels, the body lists and the
// focus window's selection as they are; when the outermost batch closes after
// a body went, the labels are rebuilt, the lists refreshed and the focus
// window reselected once (a pass's merges: one refresh, however many bodies).
class DeletionBatch {
public:
    DeletionBatch();
    ~DeletionBatch();
    DeletionBatch(const DeletionBatch&) = delete;
    DeletionBatch& operator=(const DeletionBatch&) = delete;
};

// Calendar texts.
std::string MakeDateText(double seconds);
std::string FormatDateText(double year, double month, double day, double hour, double minute, int16_t second);
double ParseDateText(const std::string& text);

// File text, paths and file dates. Paths use "/"; the procedures that can
// fail report it through their bool result and leave out untouched.
std::string EncodeFileText(const std::string& s);
std::string DecodeFileText(const std::string& s);
bool CombinePath(const std::string& base, const std::string& rel, std::string& out);
bool GetDirectoryPart(const std::string& path, std::string& out);
bool GetFileNamePart(const std::string& path, std::string& out);
std::string FormatDateForFileName(const std::string& dateText);

}  // namespace Module1
