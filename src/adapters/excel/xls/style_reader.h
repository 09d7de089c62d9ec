#pragma once

#include <cstdint>
#include <vector>

#include "adapters/excel/cell.h"
#include "adapters/excel/number_format.h"
#include "adapters/excel/palette.h"
#include "adapters/excel/xls/record_reader.h"

namespace tav::excel::xls {

// Gathers the fonts, number formats, cell formats and palette of a workbook, in any order.
class StyleReader {
 public:
  // Ignores every other record.
  void Read(RecordType type, RecordReader& record);

  std::vector<Style> Styles() const;

 private:
  struct CellFormat {
    std::uint16_t font = 0;
    std::uint16_t number_format = 0;
    bool bordered = false;
    bool filled = false;
    std::uint32_t color_number = 0;
  };

  void ReadFont(RecordReader& record);
  void ReadNumberFormat(RecordReader& record);
  void ReadCellFormat(RecordReader& record);
  void ReadPalette(RecordReader& record);

  std::vector<std::uint16_t> fonts_;
  NumberFormats number_formats_;
  std::vector<CellFormat> formats_;
  Palette palette_ = kDefaultPalette;
};

}  // namespace tav::excel::xls
