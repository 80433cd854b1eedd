// tr716 show FILE.dat
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cli_common.h"
#include "commands.h"
#include "files/data_file.h"
#include "files/data_set_json.h"
#include "model/channel_lists.h"
#include "model/value_encodings.h"

namespace tr716::cli {

namespace {

// An empty ToneText result becomes "-", so an unset tone reads as a dash instead of an empty cell
// in the Decode and Encode columns.
std::string ToneOrDash(int mode, int ctcss, int dcs, int inverted) {
  const std::string tone = ToneText(mode, ctcss, dcs, inverted);
  return tone.empty() ? "-" : tone;
}

// The result is empty when TransmitFrequency yields nothing for the channel. Otherwise it is
// formatted with Text(3), matching the precision 3 the Rx column passes to FrequencyDisplay.
std::string TxText(const ChannelRecord& ch) {
  const auto tx = TransmitFrequency(ch);
  return tx ? tx->Text(3) : "";
}

// Only records with InUse equal to 1 are listed, sorted by ChannelNo whatever their order in the
// data. Pointers avoid copying records. When FrequencyDisplay gives no value, the Rx cell falls
// back to the trimmed raw record text.
void PrintChannelTable(Workspace& ws) {
  std::vector<const ChannelRecord*> list;
  for (const auto& ch : ws.Data.Channels)
    if (ch.InUse == 1) list.push_back(&ch);
  std::sort(list.begin(), list.end(), [](const ChannelRecord* a, const ChannelRecord* b) {
    return a->ChannelNo < b->ChannelNo;
  });
  std::printf("%-4s %-10s %-10s %-7s %-7s %-7s %s\n", "CH", "Rx MHz", "Tx MHz", "Name", "Decode",
              "Encode", "Step");
  for (const ChannelRecord* ch : list) {
    std::printf("%-4s %-10s %-10s %-7s %-7s %-7s %s\n", ChannelRowLabel(ch->ChannelNo).c_str(),
                FrequencyDisplay(ch->RxFreq, 3).value_or(TrimFixed(ch->RxFreq.Record())).c_str(),
                TxText(*ch).c_str(), PrintableLatin1(TrimFixed(ch->Name)).c_str(),
                ToneOrDash(ch->RxToneMode, ch->RxCtcss, ch->RxDcs, ch->RxDcsInvert).c_str(),
                ToneOrDash(ch->TxToneMode, ch->TxCtcss, ch->TxDcs, ch->TxDcsInvert).c_str(),
                ItemTextAt(StepList(ws.Identity.BandCode), ch->StepIndex).c_str());
  }
  std::printf("%zu channel(s), band %d: %s\n", list.size(), ws.Identity.BandCode,
              ws.Identity.BandText.c_str());
}

}  // namespace

int RunShow(int argc, char** argv) {
  CLI::App app{
      "The whole data set of a data file as JSON on standard output; `tr716 apply` "
      "reads it back.",
      "tr716 show"};
  std::string file;
  app.add_option("FILE", file, "the data file to show (FILE.dat, with FILE.fre beside it)")
      ->required();
  bool channels = false;
  app.add_flag(
      "--channels", channels,
      "print the channels as a table (number, frequencies, name, tones, step) instead of JSON");
  if (const int status = Parse(app, argc, argv); status >= 0) return status;

  Console console;
  if (const Status r = OpenDataFile(console.ws, file); !r) return Fail("show", r.error().OneLine());
  if (channels) {
    PrintChannelTable(console.ws);
    // A failed write to standard output may surface only at the flush, so its result decides the
    // exit status.
    return std::fflush(stdout) == 0 ? 0 : Fail("show", "cannot write to standard output");
  }
  // dump(2) indents by two spaces, and the added newline ends the last line of output.
  const std::string text = DataSetToJson(console.ws.Data, console.ws.Identity).dump(2) + "\n";
  // A short fwrite or a failed flush makes the command fail instead of exiting 0 with partial
  // JSON.
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
    return Fail("show", "cannot write to standard output");
  return 0;
}

}  // namespace tr716::cli
