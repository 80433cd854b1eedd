#pragma once
// Which signalling editors the window program offers: those a radio has shown it has (the
// feature flags, raised by a read) and those whose data the data set holds, so that a file
// opened on a computer that never read such a radio still shows its DTMF, 2-tone and
// 5-tone settings.
#include "image/data_set.h"
#include "image/workspace.h"

namespace tr716 {

// `flags` with Show5Tone, Show2Tone and ShowDtmf raised where `data` holds that signalling:
// a channel sends it (or its PTT-ID), or the DTMF record has a code, or a 5-tone call list
// entry is in use.
FeatureFlags ShownFeatures(const FeatureFlags& flags, const RadioDataSet& data);

}  // namespace tr716
