// `tr716 apply`'s document as untrusted input. A document that apply accepts gives a data
// set whose `show` output apply accepts again, and that second round changes nothing.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "files/data_set_json.h"
#include "fuzz_check.h"
#include "image/encode_all.h"
#include "image/workspace.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tr716;
  const nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
  if (doc.is_discarded()) return 0;
  Workspace ws;
  ResetDataSet(ws);
  if (!ApplyJson(ws.Data, ws.Identity, doc).ok()) return 0;
  const nlohmann::ordered_json shown = DataSetToJson(ws.Data, ws.Identity);

  Workspace again;
  ResetDataSet(again);
  const nlohmann::json reparsed = nlohmann::json::parse(shown.dump());
  FUZZ_CHECK(ApplyJson(again.Data, again.Identity, reparsed).ok());
  FUZZ_CHECK(DataSetToJson(again.Data, again.Identity) == shown);
  return 0;
}
