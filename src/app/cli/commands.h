#pragma once
// The commands of tr716, one file each. main looks the first argument up in this table and
// hands the rest of the command line to the command: argv[0] is then the command's name.
// A new command is one run function below and one line in kCommands.

namespace tr716::cli {

struct Command {
  const char* name;
  const char* help;  // one line for `tr716 --help`
  int (*run)(int argc, char** argv);
};

int RunNew(int argc, char** argv);
int RunShow(int argc, char** argv);
int RunApply(int argc, char** argv);
int RunEncode(int argc, char** argv);
int RunDecode(int argc, char** argv);
int RunRead(int argc, char** argv);
int RunWrite(int argc, char** argv);
int RunIdent(int argc, char** argv);
int RunPorts(int argc, char** argv);
int RunSim(int argc, char** argv);
int RunReport(int argc, char** argv);
int RunDiff(int argc, char** argv);
int RunLog(int argc, char** argv);
int RunExportCsv(int argc, char** argv);
int RunImportCsv(int argc, char** argv);
int RunCheck(int argc, char** argv);

inline constexpr Command kCommands[] = {
    {"new", "a new data set for a band, saved as a data file", RunNew},
    {"show", "a data file as JSON on standard output", RunShow},
    {"apply", "a data file from JSON (the inverse of show)", RunApply},
    {"encode", "a data file encoded into the radio's 16384-byte memory image", RunEncode},
    {"decode", "a radio memory image decoded into a data file", RunDecode},
    {"read", "reads the radio into a data file", RunRead},
    {"write", "writes a data file into one radio or several at once", RunWrite},
    {"ident", "the radio's embedded identity data as JSON", RunIdent},
    {"ports", "the serial ports present, one per line", RunPorts},
    {"sim", "a simulated radio on a pseudo-terminal", RunSim},
    {"report", "the programming report of a data file as a PDF file", RunReport},
    {"diff", "two data files compared field by field", RunDiff},
    {"log", "the job log of reads and writes as a table", RunLog},
    {"export-csv", "the channels as a CSV list; Power High 5.0W, Middle 2.0W, Low 0.5W",
     RunExportCsv},
    {"import-csv", "channels from a CSV list into a data file; Power in watts or levels",
     RunImportCsv},
    {"check", "what to look at in a data file before writing it into radios", RunCheck},
};

}  // namespace tr716::cli
