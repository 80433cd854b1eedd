#pragma once
// The data set of File > New, of start-up and of a model change: defaults, the single VFO
// channel, then the settings (and, by choice, the channels) of the band's model template.
#include <filesystem>

namespace tr716 {

struct Workspace;

inline constexpr const char* kFallbackTemplateName = "TR-716_3.dat";

// <data folder>/Init/<ModelName>_<BandCode>.dat, e.g. Init/TR-716_49.dat.
std::filesystem::path ModelTemplatePath(const Workspace& ws);
// <data folder>/Init/TR-716_3.dat, used when the band has no template of its own.
std::filesystem::path FallbackTemplatePath(const Workspace& ws);

// Kill and stun marks cleared; untitled "new.dat" (book "new.cb"), never saved; every record
// at its default with the VFO as the only channel; then the template:
// - the band's model template brings its settings and, when FactoryFres is non-zero or the
//   initialise command runs, all its channels; otherwise only its VFO (none if it has no
//   channel 203);
// - without one, the fallback template brings its settings and the VFO stays the default.
// A template never changes the band. A missing or unreadable template is silent: the
// defaults stay. Afterwards the saved copy equals the working data set.
void NewDataSet(Workspace& ws, bool initialising = false);

// What every program starts with, the window program and the command-line tool alike: a
// new data set (NewDataSet), an empty channel clipboard, no test data, and the embedded
// message's start values of today (serial number, dates, codes), so that a report printed
// at once shows the same values in both.
void StartDataSet(Workspace& ws);

}  // namespace tr716
