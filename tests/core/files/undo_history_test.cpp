/*
 * Checks UndoHistory: Record stores the data set as it is before a change, under a label, and Undo
 * and Redo move the data set back and forward between the stored states. Results are compared as
 * packed file bytes, and a history with a limit drops its oldest entries.
 */
#include "image/undo_history.h"

#include <gtest/gtest.h>

#include "core/files/data_files_fixture.h"
#include "files/data_file.h"

namespace tr716 {
namespace {

// Packing the settings record and the channel file gives the bytes of a data file, so equal
// strings mean identical states.
std::string Bytes(const RadioDataSet& d) { return PackSettingsRecord(d) + PackChannelFile(d); }

// Three changes of different kinds, undone to the start and redone to the end: every step
// gives the data file bytes of the state it returns to.
TEST(UndoHistoryTest, UndoAndRedoWalkBackAndForthThroughByteIdenticalStates) {
  RadioDataSet data = testing::FilledDataSet();
  std::vector<std::string> states = {Bytes(data)};
  UndoHistory history;

  history.Record(data, "Cut");
  data.Channels.erase(data.Channels.begin() + 3);
  states.push_back(Bytes(data));
  history.Record(data, "Options");
  data.Option.PowerOnText = "NEW";
  data.Scan.ScanMode = 0;
  states.push_back(Bytes(data));
  history.Record(data, "Import");
  data.Channels.push_back(BlankChannel(4));
  data.Channels[0].RxFreq = FrequencyField::FromRecord("044600000");
  states.push_back(Bytes(data));

  EXPECT_EQ(history.UndoText(), "Import");
  // Each undo steps back one state, from the third change to the start; a fourth undo fails and
  // leaves the start in place.
  for (int i = 2; i >= 0; --i) {
    ASSERT_TRUE(history.Undo(data));
    EXPECT_EQ(Bytes(data), states[static_cast<std::size_t>(i)]) << "undo to state " << i;
  }
  EXPECT_FALSE(history.Undo(data));
  EXPECT_EQ(Bytes(data), states[0]);
  EXPECT_EQ(history.RedoText(), "Cut");
  for (int i = 1; i <= 3; ++i) {
    ASSERT_TRUE(history.Redo(data));
    EXPECT_EQ(Bytes(data), states[static_cast<std::size_t>(i)]) << "redo to state " << i;
  }
  EXPECT_FALSE(history.Redo(data));
}

TEST(UndoHistoryTest, ANewChangeForgetsRedoAndTheOldestGoesBeyondTheLimit) {
  RadioDataSet data;
  // The history keeps at most two steps, so after three records only the last two remain; the
  // second undo after "band 9" reaches band 1, and a third fails.
  UndoHistory history(2);
  for (std::int16_t band : {1, 2, 3}) {
    history.Record(data, "band " + std::to_string(band));
    data.BandCode = band;
  }
  ASSERT_TRUE(history.Undo(data));
  EXPECT_EQ(data.BandCode, 2);
  EXPECT_TRUE(history.CanRedo());
  history.Record(data, "band 9");
  data.BandCode = 9;
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(history.RedoText(), "");
  ASSERT_TRUE(history.Undo(data));
  ASSERT_TRUE(history.Undo(data));
  EXPECT_EQ(data.BandCode, 1);  // the change from 49 to 1 fell beyond the limit of two
  EXPECT_FALSE(history.Undo(data));
  history.Clear();
  EXPECT_FALSE(history.CanUndo());
}

}  // namespace
}  // namespace tr716
