#pragma once
// Channels as a CSV channel list, the layout radio hobbyists pass between programs:
//
//   Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,
//   RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE
//
// followed by this radio's own fields as extra columns, which other programs ignore and this
// one reads back (they also mark a file as written here). Location 0..199 are the numbered
// channels, 200/201/202 the PA, PB and VFO channels. Frequencies are MHz with six decimals,
// tones Hz with one decimal, DCS codes three octal digits, Power nominal watts (High 5.0W,
// Middle 2.0W, Low 0.5W). Every number is read as decimal text, never through floating point.
// Name and Comment cells that a spreadsheet would take for a formula ("=", "+", "-", "@", a
// tab or a carriage return first) are written after a "'", which the import takes off again.
//
// An import never touches the data set by itself: ReadChannelCsv gives the channels the file
// holds (merged onto the channels they replace), which of them are added or changed, and the
// rows it had to skip; ApplyChannelCsv then installs them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "i18n/texts.h"
#include "image/data_set.h"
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

// The nominal output of each power level in the Power column, in hundredths of a watt; the
// radio's real output depends on its adjustment. An import takes the nearest level: below
// 1.25 W Low, below 3.5 W Middle, from 3.5 W High.
inline constexpr int kPowerHundredthsOfWatt[3] = {500, 200, 50};  // High, Middle, Low

enum class CsvEncoding { Utf8, Windows1252 };

struct ChannelCsvOptions {
  // The file's character set; a UTF-8 byte-order mark is always taken off.
  CsvEncoding encoding = CsvEncoding::Utf8;
  // Rows at 200..202 change PA, PB and VFO only in a file written here, unless this is set.
  bool foreignSpecials = false;
  // The words of the reasons in the program's language (column names and cells stay as the
  // file has them); without a lookup, English.
  TextLookup text;
};

struct ChannelCsvImport {
  // One record per accepted row, in file order; fields the file has no column for keep the
  // values of the channel the row replaces.
  std::vector<ChannelRecord> channels;
  // The channels that an apply adds or changes (rows equal to their channel are left out).
  std::vector<CsvChannelChange> changes;
  // Rows that were left out, with the reason.
  std::vector<CsvRowProblem> skipped;
  // Rows that were taken with a change the file did not ask for (a name cut to 7 characters, a
  // step chosen), and, once per column at the line it first occurs, what the radio cannot
  // hold (comments, priority skip, digital-voice columns, power above the top level).
  std::vector<CsvRowProblem> warnings;
  // Whether the header carries this program's own columns.
  bool ownLayout = false;
  // Lines of rows at 200..202 that were left out because the file came from another program
  // (ChannelCsvOptions::foreignSpecials would take them).
  std::vector<int> heldSpecials;
};

// Reads CSV text against the current channels and the band of `id`. Accepted: UTF-8 with or
// without a byte-order mark (or Windows-1252 when the options say so), "," or ";" separators
// (whichever the header uses), double-quoted cells, lines starting with "#", blank lines and
// rows of empty cells skipped, columns by name in any order (a subset is enough as long as
// Location is there; unknown columns are ignored), blanks around cells ignored. Fails only
// when the file as a whole is unusable (not UTF-8, no header, no Location column, a column
// named twice).
Result<ChannelCsvImport> ReadChannelCsv(std::string_view text, const RadioDataSet& data,
                                        const ModelIdentity& id,
                                        const ChannelCsvOptions& options = {});

// Installs the channels of an import: each replaces the entry with its number, or is appended.
void ApplyChannelCsv(RadioDataSet& data, const ChannelCsvImport& import);

}  // namespace tr716
