/*
 * Keeps a log of radio transfers as one JSON object per line. LogTransfer fills a JobRecord from a
 * finished transfer, JobLine turns the record into text and AppendJob adds it to the file.
 * ParseJobLog and ReadJobLog read the lines back into records, checking each key's type and
 * skipping lines that fail.
 */
#include "files/job_log.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>

#include "base/append_file.h"
#include "base/atomic_file.h"
#include "base/calendar.h"
#include "base/sha256.h"
#include "files/user_data_dir.h"

namespace tr716 {

namespace {

using Json = nlohmann::ordered_json;

// Puts the log's path, the append stage that failed and its reason into one error detail.
Error LogError(const std::filesystem::path& file, const AppendFailure& failure) {
  return MakeError("cannot add to the job log",
                   file.string() + ": " + failure.what + ": " + failure.reason);
}

}  // namespace

std::string UtcTimeText(std::chrono::system_clock::time_point when) {
  const std::time_t t = std::chrono::system_clock::to_time_t(when);
  const std::tm utc = UtcCalendar(t);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

std::string JobLine(const JobRecord& job) {
  // ordered_json keeps keys in insertion order, so each line lists them in the order set below.
  // "verified" and "numbers" appear only when set, and a field named twice in numbers keeps its
  // last value.
  Json j = Json::object();
  j["time"] = job.time;
  j["port"] = job.port;
  j["operation"] = job.operation;
  j["model"] = job.model;
  j["version"] = job.version;
  j["band"] = job.band;
  j["file"] = job.file;
  j["sha256"] = job.sha256;
  j["result"] = job.result;
  j["message"] = job.message;
  if (job.verified) j["verified"] = *job.verified;
  if (!job.numbers.empty()) {
    Json numbers = Json::object();
    for (const auto& [field, value] : job.numbers) numbers[field] = value;
    j["numbers"] = numbers;
  }
  // A port or file name need not be UTF-8; a stray byte must not cost the whole line.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Status AppendJob(const std::filesystem::path& logFile, const JobRecord& job) {
  if (logFile.has_parent_path())
    if (const Status s = CreatePrivateFolders(logFile.parent_path()); !s) return s;
  // Each step's error is returned unchanged, and nothing is appended when the folder cannot be
  // made or CheckReplaceable refuses the file.
  if (const Status s = CheckReplaceable(logFile); !s) return s;

  // Which radio got what, where and when: the user's own business.
  if (const auto failed = AppendLineDurably(logFile, JobLine(job) + "\n"))
    return LogError(logFile, *failed);
  return {};
}

Status LogTransfer(std::string_view port, std::string_view operation, const ModelIdentity& identity,
                   std::string_view dataFile, std::span<const std::uint8_t> image,
                   const Status& outcome, std::chrono::system_clock::time_point now) {
  const Result<std::filesystem::path> dir = UserDataDir();
  if (!dir) return dir.error();
  JobRecord job;
  job.time = UtcTimeText(now);
  job.port = port;
  job.operation = operation;
  job.model = identity.ModelName;
  job.version = identity.VersionText;
  job.band = identity.BandCode;
  job.file = dataFile;
  if (!image.empty()) job.sha256 = Sha256Hex(image);
  job.result = outcome.ok() ? "ok" : "failed";
  // The message stays empty on success; "verified" and "numbers" are not set here.
  if (!outcome.ok()) job.message = outcome.error().OneLine();
  return AppendJob(*dir / kJobLogName, job);
}

JobLogContents ParseJobLog(std::string_view text) {
  JobLogContents out;
  std::size_t lineNo = 0;
  // Lines are split on '\n', and a last line without one is still read. lineNo also counts blank
  // lines, so a warning's number matches the line in the file.
  while (!text.empty()) {
    ++lineNo;
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;

    // Parsing without exceptions gives a discarded value for bad text, which is not an object, so
    // a cut-off line fails as a whole instead of throwing.
    const Json j = Json::parse(line, nullptr, false);
    JobRecord job;
    bool whole = j.is_object();
    // Once `whole` is false, the remaining keys are not looked up. Each of these nine keys must be
    // present and must be a string.
    const auto text_ = [&](const char* key, std::string& into) {
      const auto it = whole ? j.find(key) : j.end();
      if (!whole || it == j.end() || !it->is_string())
        whole = false;
      else
        into = it->get<std::string>();
    };
    text_("time", job.time);
    text_("port", job.port);
    text_("operation", job.operation);
    text_("model", job.model);
    text_("version", job.version);
    text_("file", job.file);
    text_("sha256", job.sha256);
    text_("result", job.result);
    text_("message", job.message);
    if (whole) {
      const auto band = j.find("band");
      // The band must be an integer within the 16-bit signed range before it goes into an int.
      if (band == j.end() || !band->is_number_integer() || band->get<std::int64_t>() < -32768 ||
          band->get<std::int64_t>() > 32767)
        whole = false;
      else
        job.band = band->get<int>();
    }
    // "verified" and "numbers" may be missing, but if present with the wrong type they spoil the
    // line.
    if (whole)
      if (const auto verified = j.find("verified"); verified != j.end()) {
        if (verified->is_boolean())
          job.verified = verified->get<bool>();
        else
          whole = false;
      }
    if (whole)
      if (const auto numbers = j.find("numbers"); numbers != j.end()) {
        if (!numbers->is_object()) whole = false;
        for (auto it = numbers->begin(); whole && it != numbers->end(); ++it) {
          if (!it.value().is_string())
            whole = false;
          else
            job.numbers.emplace_back(it.key(), it.value().get<std::string>());
        }
      }
    // The partly filled job is dropped, while records on the lines before and after are kept.
    if (!whole) {
      out.warnings.push_back("line " + std::to_string(lineNo) + ": not a job record, skipped");
      continue;
    }
    out.jobs.push_back(std::move(job));
  }
  return out;
}

Result<JobLogContents> ReadJobLog(const std::filesystem::path& logFile) {
  std::error_code ec;
  // symlink_status looks at the link itself, so a dangling link counts as existing and its read
  // error is returned. A missing file gives an empty log.
  if (!std::filesystem::exists(std::filesystem::symlink_status(logFile, ec)))
    return JobLogContents{};
  Result<std::string> text = ReadWholeFile(logFile);
  if (!text) return text.error();
  return ParseJobLog(*text);
}

}  // namespace tr716
