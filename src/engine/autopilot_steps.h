/*
 * Declares the functions that carry out the autopilot's command words, all with one signature so
 * that the command table can hold any of them in the same kind of entry. The table row lets one
 * function serve several words, the line carries the command's text, and work on the windows goes
 * out through the host.
 */
#pragma once
// The executor's step of each command word (autopilot_exec.cpp), as the
// command table names them. Each carries out one line; see ApStep.
#include <string>

#include "engine/autopilot_commands.h"

namespace engine::steps {

bool Caption(const ApCommandSpec& row, const std::string& line, AutopilotHost& host);
// A successful load replaces the command list and cursor, so stepping the cursor afterwards would
// skip a command of the new situation.
bool Open(const ApCommandSpec& row, const std::string& line, AutopilotHost& host);
bool ClearScreen(const ApCommandSpec& row, const std::string& line, AutopilotHost& host);
bool RotatingFrame(const ApCommandSpec& row, const std::string& line, AutopilotHost& host);
bool ThrustInitiate(const ApCommandSpec& row, const std::string& line, AutopilotHost& host);
bool ThrustCutOff(const ApCommandSpec& row, const std::string& line, AutopilotHost& host);
bool Pause(const ApCommandSpec& row, const std::string& line, AutopilotHost& host);
// CommandPath gives no path for an empty name or one that climbs out of the base folder, so such a
// line has nothing to write to.
bool Save(const ApCommandSpec& row, const std::string& line, AutopilotHost& host);
// Prograde, Retrograde, Toward and Away.
bool OrientAlong(const ApCommandSpec& row, const std::string& line, AutopilotHost& host);
bool OrientCustom(const ApCommandSpec& row, const std::string& line, AutopilotHost& host);
bool ContOrientation(const ApCommandSpec& row, const std::string& line, AutopilotHost& host);
bool Focus(const ApCommandSpec& row, const std::string& line, AutopilotHost& host);
bool ZoomIn(const ApCommandSpec& row, const std::string& line, AutopilotHost& host);
bool ZoomOut(const ApCommandSpec& row, const std::string& line, AutopilotHost& host);
bool Zoom(const ApCommandSpec& row, const std::string& line, AutopilotHost& host);
bool Graphics(const ApCommandSpec& row, const std::string& line, AutopilotHost& host);
bool TimeScale(const ApCommandSpec& row, const std::string& line, AutopilotHost& host);
// The host's answer tells whether bodies were added and the lists need refreshing; a headless host
// answers false.
bool ReleaseProbe(const ApCommandSpec& row, const std::string& line, AutopilotHost& host);
bool ScreenPrint(const ApCommandSpec& row, const std::string& line, AutopilotHost& host);
bool CreateObjects(const ApCommandSpec& row, const std::string& line, AutopilotHost& host);

}  // namespace engine::steps
