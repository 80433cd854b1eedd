// tr716 apply FILE.json -o FILE.dat
#include <limits>

#include "base/atomic_file.h"
#include "cli_common.h"
#include "commands.h"
#include "files/data_file.h"
#include "files/data_set_json.h"

namespace tr716::cli {

namespace {
// The band of the document, so that what the document leaves out comes from that band's new
// data set. A bad value is reported by ApplyJson with its key.
std::int16_t BandOf(const nlohmann::json& doc) {
  if (!doc.is_object()) return kDefaultBandCode;
  const auto it = doc.find("BandCode");
  if (it == doc.end() || !it->is_number_integer()) return kDefaultBandCode;
  const auto v = it->get<long long>();
  if (v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max())
    return kDefaultBandCode;
  return static_cast<std::int16_t>(v);
}
}  // namespace

int RunApply(int argc, char** argv) {
  CLI::App app{
      "A data file from JSON in the form `tr716 show` writes. Keys left out keep the "
      "values of a new data set of the document's band; unknown keys and values that do "
      "not fit their field are refused, naming the key.",
      "tr716 apply"};
  std::string input, out;
  app.add_option("FILE", input, "the JSON document (FILE.json)")->required();
  app.add_option("-o,--output", out, "the data file to write (FILE.dat)")->required();
  if (const int status = Parse(app, argc, argv); status >= 0) return status;

  const Result<std::string> read = ReadWholeFile(input);
  if (!read) return Fail("apply", read.error().OneLine());
  const std::string& text = *read;
  nlohmann::json doc;  // not ordered_json: its objects take a key in linear time
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    return Fail("apply", input + ": " + e.what());
  }
  Console console(BandOf(doc));
  if (const Status r = ApplyJson(console.ws.Data, console.ws.Identity, doc); !r)
    return Fail("apply", input + ": " + r.error().OneLine());
  console.ws.DataFileName = out;
  if (const Status r = SaveAndTell(console.ws); !r) return Fail("apply", r.error().OneLine());
  return 0;
}

}  // namespace tr716::cli
