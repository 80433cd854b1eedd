#pragma once
// The job log: one JSON line per read, write or identity read of a radio, appended to
// jobs.log in the user data folder, so that a dealer can show what went into which radio
// and when.
//
//   {"time":"2026-12-12T22:47:48Z","port":"/dev/ttyUSB0","operation":"write","model":"TR-716",
//    "version":"V1.01","band":49,"file":"/home/d/fleet.dat","sha256":"9f43…","result":"ok",
//    "message":""}
//
// A write that read the radio back adds "verified": true or false; a radio of a numbered fleet
// adds "numbers": {"dtmf-id":"101","power-on-text":"UNIT 1"}.
//
// Each line goes to the file with one append, so lines of programs writing at the same time
// never mix; a line left half-written by a crash is skipped with a warning when read.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/result.h"
#include "model/model_identity.h"

namespace tr716 {

struct JobRecord {
  std::string time;       // UTC, "2026-12-12T22:47:48Z"
  std::string port;       // as the user named it
  std::string operation;  // "read", "write", "ident"
  std::string model;
  std::string version;
  int band = 0;
  std::string file;              // the data file read into or written from; "" when none
  std::string sha256;            // of the image received or sent; "" when none went over the line
  std::string result;            // "ok" or "failed"
  std::string message;           // why it failed, one line; "" on success
  std::optional<bool> verified;  // a write read back: whether the radio held what was sent
  std::vector<std::pair<std::string, std::string>> numbers;  // field, value
  bool operator==(const JobRecord&) const = default;
};

inline constexpr const char* kJobLogName = "jobs.log";

// "2026-12-12T22:47:48Z"
std::string UtcTimeText(std::chrono::system_clock::time_point when);

// The record as one line of JSON, without the newline.
std::string JobLine(const JobRecord& job);

// Appends the record as one line. The folder is made when missing. A log whose last line was
// cut off gets a newline first, so that the new line stays readable. The line is flushed to
// the disk before this returns.
Status AppendJob(const std::filesystem::path& logFile, const JobRecord& job);

// What the transfer code calls when a transfer ends, successful or not: builds the record
// (the image's hash when `image` is not empty, the error's one-line form as the message) and
// appends it to jobs.log in UserDataDir(). `now` is for tests.
Status LogTransfer(std::string_view port, std::string_view operation, const ModelIdentity& identity,
                   std::string_view dataFile, std::span<const std::uint8_t> image,
                   const Status& outcome,
                   std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

struct JobLogContents {
  std::vector<JobRecord> jobs;
  std::vector<std::string> warnings;  // "line 3: not a job record, skipped"
};

// The records of a log's text; a line that is not a whole record is skipped with a warning,
// blank lines silently.
JobLogContents ParseJobLog(std::string_view text);
// The log file; a log that does not exist yet holds no jobs.
Result<JobLogContents> ReadJobLog(const std::filesystem::path& logFile);

}  // namespace tr716
