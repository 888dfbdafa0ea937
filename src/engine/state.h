#pragma once
// Module-level state of the engine, grouped by owner. Each struct has exactly
// one instance. Module1::ResetAllState() puts it, and the state every linked
// library registered (engine::AddStateReset), back to start-up values.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/bodyarray.h"
#include "platform/core/looplibrary.h"

namespace engine {

// The per-body columns of a body table, each held as a Column<T> indexed by
// body. The engine's table holds every slot of each column; a situation
// value holds only the rows it carries (files::BodyRows). Both are visited
// column by column through engine::ForEachBodyColumn.
template <template <class> class Column>
struct BodyColumnSet {
    template <class T>
    using ColumnOf = Column<T>;

    Column<std::string> objname;
    Column<std::string> objref;
    Column<double> objmass;
    Column<double> objx, objy, objz;
    Column<double> objvx, objvy, objvz;
    Column<double> objsize;
    Column<int32_t> objcolor;
    Column<int32_t> ObjTrailColor;
    Column<float> objdirx, objdiry, objdirz;
    Column<float> ObjThrust;
    Column<bool> ObjThrustOn;
    Column<int16_t> ObjOrientMode;
    Column<int16_t> ObjOrientRef;
    Column<std::string> ObjOrientText;
    Column<int16_t> ElementsRefIndex;
    Column<double> ElemSemiMajorAxis, ElemEccentricity, ElemInclination, ElemArgPeriapsis, ElemLonAscNode,
        ElemMeanAnomaly, ElemTrueAnomaly, ElemTrueLongitude, ElemPeriod, ElemPeriapsisDist, ElemApoapsisDist;
    Column<bool> OutputBody;
    Column<double> PrevScreenX, PrevScreenY;
};

// The body table in per-step units: positions in metres, velocities in metres
// per step, masses in Earth masses times timescale squared, directions as
// unit vectors times timescale. Bodies occupy 1..objects; index 0 is the
// floating focus point "Floating".
struct BodyTable : BodyColumnSet<BodyArray> {
    int objects = 0;
    bool AnyOrientMode = false;
    int focusobj = 0;

    BodyTable() { objname[0] = "Floating"; }
    // A valid body index (1..objects).
    bool IsBody(long long i) const { return i >= 1 && i <= objects; }
};

// Simulated time and the time step.
struct SimClock {
    double timescale = 1.0;       // seconds per pass
    double SecondsElapsed = 0.0;  // since 0000-01-01 00:00:00
    bool TimeForward = true;      // the check mark of Time > Time Forward
};

// Collision pairs of the current batch; entries 1..100 used, 0 ends a batch.
inline constexpr int MaxCollisionPairs = 100;
struct CollisionLists {
    std::array<int32_t, MaxCollisionPairs + 1> CollisionA{};
    std::array<int32_t, MaxCollisionPairs + 1> CollisionB{};
    int CollisionCount = 0;
    bool CollisionPending = false;
    int CollisionsLogged = 0;
    std::string IsItNameRead;
    std::string ReportDateText;
};

// State of the time-stepping loop.
struct LoopState {
    bool Paused = false;
    bool UserPaused = false;
    double PassTimeStep = 0.0;
    bool Thrusting = false;
    bool UseLoopLibrary = false;
    platform::RunLoopFn RunLoop = nullptr;  // resolved on first use
    bool LoopLibraryTried = false;
    std::string LoopLibraryProblem;    // why the library is not used, once it failed
    bool LoopLibraryReported = false;  // the user has been told
    int PassesSinceYield = 0;
    int DoEventsInterval = 50;
    bool TimeStepControlOn = false;
    bool HalveTimeStepRequest = false;
    bool DoubleTimeStepRequest = false;
    bool ApcPending = false;
    double ApcNextTime = 0.0;
    bool refbox1loaded = false;
    bool refbox2loaded = false;
    // A run of passes is in progress (across its slices): a timer tick then
    // starts no second run beside it.
    bool RunActive = false;
    bool SliceActive = false; // a slice is running its passes
    bool FirstSlice = false;  // the active run has not run a slice yet
    bool SliceBoundary = false;  // the current pass reached the yield point
    long long PassCount = 0;  // passes since start-up, for read-outs that need a rate
    // Deletion batches open now, and whether a body went while one was open
    // (Module1::DeletionBatch).
    int DeletionBatchDepth = 0;
    bool DeletionBatchDeleted = false;
    // The built-in step's lanes per row: 4 (AVX), 2 (SSE2) or 1; 0 the
    // widest the processor runs (engine::UseBuiltInStepLanes).
    int BuiltInStepLanes = 0;
};

// View state of the main window that the engine and the files share. Plain
// data; the main window owns its meaning.
struct ViewState {
    double ScalePixel = 6.25e-7 / 256;  // pixels per metre
    double OffsetX = 0, OffsetY = 0, OffsetZ = 0;
    bool anchor = true;
    bool trails = true;
    bool llabels = false;
    bool pplot = true;
    int UpdateGraphicsInterval = 1;
    bool ExaggerateSizes = false;
    double ExaggerationFactor = 10;
    double MinObjectSize = 2;
    bool RotatingFrame = false;
    double RotatingPeriod = 2000000;
    double RotatingAngle = 0;
    bool RotateClockwise = true;
    bool PointerShown = false;
    int PointerTarget = 1;
    // The body the view followed before the floating focus point took over;
    // the autopilot's Focus pre-fill starts from it.
    int LastFocusObj = 0;

    // Drawing-area metrics in pixels, set by the main window's layout.
    double ScreenWidth = 0;
    int ScreenHeight = 0;
    double ScreenCenterX = 0, ScreenCenterY = 0;
    double scre = 0;  // width of the view in km

    // Tilt from the two view scroll bars (value / 10000); the signs of the two
    // blends choose the screen directions.
    double TiltH = 0;
    float TiltV = 0;
    double PercentageXZ = 0, PercentageYZ = 0;

    // The focus body's system for the barycentre view (entries 1..count),
    // rebuilt only by the main window's AssembleSystemElements.
    BodyArray<int16_t> SystemMembers;
    int SystemMemberCount = 0;
    double BaryMass = 0;

    // Rotating frame that follows a body's orbital period.
    bool AutoRotatingPeriod = false;
    int RotatingObject = 0;

    int GraphicsCallCounter = 0;  // calls of the drawing since its last frame

    // Pointer geometry (pixels) and its drawing constants.
    int32_t PointerStartX = 0, PointerStartY = 0;
    int32_t PointerTargetX = 0, PointerTargetY = 0;
    int32_t PointerTipX = 0, PointerTipY = 0;
    double PointerLength = 0;
    double PointerArrowLength = 100;
    double PointerHeadAngle = 94.2477796076937 / 180;
    double PointerHeadLength = 25;

    bool menus = true;          // carried by the situation formats only
    bool BetaMenuShown = true;  // the Beta menu comes back after full screen

    // The first mouse position seen over the main window; the situation
    // readers set both to 0.
    float SaverMouseX = 0, SaverMouseY = 0;
};

}  // namespace engine

namespace Module1 {
extern engine::BodyTable Bodies;
extern engine::SimClock Clock;
extern engine::CollisionLists Collisions;
extern engine::LoopState Loop;
extern engine::ViewState View;

// Puts every engine struct back to its start-up value.
void ResetEngineState();
// Puts all module state back to its start-up value: the engine's structs,
// then what each linked library registered, in registration order. Every
// test starts from it, so no test sees what an earlier one left behind.
void ResetAllState();
}  // namespace Module1

namespace engine {
// A library that keeps module state of its own registers its reset once,
// from the file that defines the state (a namespace-scope initialiser), so
// the reset reaches exactly the state linked into the program. Returns true.
using StateReset = void (*)();
bool AddStateReset(StateReset reset);
// The resets registered so far, in registration order. Module1::ResetAllState
// runs them; nothing resets the registry itself.
struct StateResetRegistry {
    std::vector<StateReset> resets;
};
extern StateResetRegistry StateResets;
}  // namespace engine

namespace engine {

// The autopilot command list, kept sorted by time: entries 1..apc are used.
// ApcNext and ApcNextLine, with Loop.ApcPending and Loop.ApcNextTime, are the
// next-command cursor; an entry past the list has time 0 and an empty line.
inline constexpr int MaxAutopilotCommands = 10000;
struct AutopilotList {
    int apc = 0;
    std::vector<std::string> ApcLine = std::vector<std::string>(MaxAutopilotCommands + 1);
    std::vector<double> ApcTime = std::vector<double>(MaxAutopilotCommands + 1, 0.0);
    std::vector<std::string> ApcComment = std::vector<std::string>(MaxAutopilotCommands + 1);
    int ApcNext = 1;
    std::string ApcNextLine;
};

}  // namespace engine

namespace Module1 {
inline engine::AutopilotList Autopilot;
// Puts the command list back to its start-up value: no command, comments
// included, and the cursor on the first entry (part of ResetEngineState;
// File New starts its situation with it).
void ResetAutopilotList();
}  // namespace Module1
