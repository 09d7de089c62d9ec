#pragma once

// The vocabulary of BIFF8, the workbook stream of an .xls file: a sequence of records, each a type,
// a size and little-endian data. Rows and columns count from 0 there.

#include <cstddef>
#include <cstdint>

namespace tav::excel::xls {

inline constexpr std::int32_t kRowLimit = 65'536;
inline constexpr std::int32_t kColumnLimit = 256;

// Data beyond this goes on in kContinue records.
inline constexpr std::size_t kMaxRecordSize = 8224;

enum class RecordType : std::uint16_t {
  kFormula = 0x0006,
  kEof = 0x000A,
  kNote = 0x001C,
  kSelection = 0x001D,
  kDateMode = 0x0022,
  kFilePass = 0x002F,
  kFont = 0x0031,
  kContinue = 0x003C,
  kWindow1 = 0x003D,
  kCodePage = 0x0042,
  kDefColWidth = 0x0055,
  kObj = 0x005D,
  kColInfo = 0x007D,
  kBoundSheet = 0x0085,
  kPalette = 0x0092,
  kMulRk = 0x00BD,
  kMulBlank = 0x00BE,
  kRString = 0x00D6,
  kXf = 0x00E0,
  kDrawingGroup = 0x00EB,
  kDrawing = 0x00EC,
  kSst = 0x00FC,
  kLabelSst = 0x00FD,
  kTxo = 0x01B6,
  kDimensions = 0x0200,
  kBlank = 0x0201,
  kNumber = 0x0203,
  kLabel = 0x0204,
  kBoolErr = 0x0205,
  kString = 0x0207,
  kWindow2 = 0x023E,
  kRk = 0x027E,
  kStyle = 0x0293,
  kFormat = 0x041E,
  kBof = 0x0809,
};

inline constexpr std::uint16_t kBiff8 = 0x0600;

// The flags before the characters of a text.
inline constexpr std::uint8_t kWideCharacters = 0x01;
inline constexpr std::uint8_t kHasPhoneticGuide = 0x04;
inline constexpr std::uint8_t kHasRuns = 0x08;

// No font has this index: the fifth kFont record is font 5.
inline constexpr std::size_t kMissingFont = 4;

inline constexpr std::uint16_t kCommentObject = 0x19;
inline constexpr int kFillPatternShift = 26;
inline constexpr std::uint32_t kSolidPattern = 1;
inline constexpr double kWidthUnitsPerDigit = 256;

}  // namespace tav::excel::xls
