// tr716 ident --port PORT [--password P]
#include <QString>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "cli_link.h"
#include "commands.h"
#include "link/frames.h"
#include "link/transfer.h"
#include "model/embedded_info.h"
#include "model/value_encodings.h"

namespace tr716::cli {

namespace {
// Record texts are Latin-1 bytes; JSON texts are UTF-8.
std::string Text(const std::string& field) {
  // The trimmed bytes are taken one character each as Latin-1 and re-encoded as UTF-8, so a byte
  // 0xE9 becomes two bytes. nlohmann::json's dump throws on text that is not valid UTF-8, and this
  // conversion keeps dump from throwing.
  const std::string value = TrimFixed(field);
  return QString::fromLatin1(value.data(), static_cast<qsizetype>(value.size())).toStdString();
}
}  // namespace

// Identifies the radio on --port, waits in the event loop until the identity read ends, then
// prints ws.Embedded and the identification answers as one JSON object. Any failure along the way
// ends the command through Fail with a single line.
int RunIdent(int argc, char** argv) {
  CLI::App app{
      "Reads the radio's embedded identity data (serial number, dates, dealer) and "
      "prints it as JSON, with what the radio said at identification.",
      "tr716 ident"};
  std::string port, password;
  app.add_option("--port", port, "serial port name or device path")->required();
  AddPasswordOption(app, password);
  if (const int status = Parse(app, argc, argv); status >= 0) return status;

  Console console;
  Workspace& ws = console.ws;
  // The password is put in the workspace before the transfer begins, because BeginIdentityRead is
  // handed the workspace.
  ws.RadioPassword = TrimPassword(password);
  RadioLink link(port, 0);
  LinkRun run;
  // LinkRun::Wait runs the loop only while active is above 0. Without this, Wait would return at
  // once, before the events from link.Events(run) report the end.
  run.active = 1;  // the identity read starts at once
  TransferStart start =
      BeginIdentityRead(ws, link.serial, link.timer, link.Options(), link.Events(run));
  if (!start.session) return Fail("ident", start.error);
  run.Wait();
  if (!link.outcome.success) return Fail("ident", OnPort(port, link.outcome.reason));

  const EmbeddedInfo& e = ws.Embedded;
  // ordered_json keeps keys in insertion order, so the printed object lists them exactly as they
  // are assigned below.
  nlohmann::ordered_json j;
  j["BandByte"] = e.BandByte;
  j["BandText"] = EmbeddedBandText(e.BandByte);
  j["AreaCode"] = Text(e.AreaCode);
  j["SerialNumber"] = Text(e.SerialNumber);
  j["ProductionDate"] = Text(e.ProductionDate);
  j["ManufactureCode"] = Text(e.ManufactureCode);
  j["UserCode"] = Text(e.UserCode);
  j["MaintenanceDate"] = Text(e.MaintenanceDate);
  j["DealerCode"] = Text(e.DealerCode);
  j["StockDate"] = Text(e.StockDate);
  j["SellDate"] = Text(e.SellDate);
  j["Seller"] = Text(e.Seller);
  j["MaintenanceNote"] = Text(e.MaintenanceNote);
  j["VersionText"] = e.VersionText;
  // A nested object holding what the radio answered during identification, kept apart from the
  // embedded record above.
  j["Identification"] = {{"ModelName", Text(ws.Identity.ModelName)},
                         {"VersionText", Text(ws.Identity.VersionText)},
                         {"BandCode", ws.Identity.RadioBandCode},
                         {"BandText", ws.Identity.RadioBandText},
                         {"Killed", ws.RadioKilled},
                         {"Stunned", ws.RadioStunned}};
  // dump(2) indents by two spaces.
  std::printf("%s\n", j.dump(2).c_str());
  return 0;
}

}  // namespace tr716::cli
