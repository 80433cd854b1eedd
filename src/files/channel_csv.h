#pragma once
// Channels as a CSV channel list, the layout radio hobbyists pass between programs:
//
//   Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,
//   RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE
//
// followed by this radio's own fields as extra columns, which other programs ignore and this
// one reads back. Location 0..199 are the numbered channels, 200/201/202 the PA, PB and VFO
// channels. Frequencies are MHz with six decimals, tones Hz with one decimal, DCS codes three
// octal digits. Every number is read as decimal text, never through floating point.
//
// An import never touches the data set by itself: ReadChannelCsv gives the channels the file
// holds (merged onto the channels they replace), which of them are added or changed, and the
// rows it had to skip; ApplyChannelCsv then installs them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "model/data_set.h"
#include "model/model_identity.h"

namespace tr716 {

// The whole channel list of `data` as CSV text (UTF-8, "," separated, CRLF line ends), in
// slot order. The step names follow the band of `id`.
std::string WriteChannelCsv(const RadioDataSet& data, const ModelIdentity& id);

struct CsvRowProblem {
  int line = 0;  // 1-based line of the file
  std::string text;
  bool operator==(const CsvRowProblem&) const = default;
};

enum class CsvChangeKind { Added, Changed };

struct CsvChannelChange {
  std::int16_t ChannelNo = 0;
  CsvChangeKind kind = CsvChangeKind::Added;
  bool operator==(const CsvChannelChange&) const = default;
};

struct ChannelCsvImport {
  // One record per accepted row, in file order; fields the file has no column for keep the
  // values of the channel the row replaces.
  std::vector<ChannelRecord> channels;
  // The channels that an apply adds or changes (rows equal to their channel are left out).
  std::vector<CsvChannelChange> changes;
  // Rows that were skipped, with the reason.
  std::vector<CsvRowProblem> skipped;
  // Rows that were taken with a change the file did not ask for (a name cut to 7 characters).
  std::vector<CsvRowProblem> notes;
};

// Reads CSV text against the current channels and the band of `id`. Accepted: UTF-8 with or
// without a byte-order mark, "," or ";" separators (whichever the header uses), double-quoted
// cells, lines starting with "#" and blank lines skipped, columns by name in any order (a
// subset is enough as long as Location is there), blanks around cells ignored. Fails only when
// the file as a whole is unusable (no header, no Location column, a column named twice).
Result<ChannelCsvImport> ReadChannelCsv(std::string_view text, const RadioDataSet& data,
                                        const ModelIdentity& id);

// Installs the channels of an import: each replaces the entry with its number, or is appended.
void ApplyChannelCsv(RadioDataSet& data, const ChannelCsvImport& import);

}  // namespace tr716
