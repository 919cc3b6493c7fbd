#pragma once
// The pension returns' rules that differ by year, pure: the books' year in, the rule out.
// The forms, the files and the fills ask these; the forms a year opens stand in its row of the
// year table (platform/years/evtabla.h).

#include <string>
#include <string_view>

namespace vexo::pension {

// The client's activity code of a year: TEÁOR'08 (`teaor08`, its table "teaor08.dbf") from 2008,
// the earlier one (`teaor`, "teaor.dbf") before.
bool teaor08(int ev);
// The NYENYI text of 2004-2008: before 2006 the record 09 carries the pension-insurance base and
// contribution, and the closing record is "18" ("90" from 2006).
bool nyenyi_nyugdijbiztositas(int ev);
const char* nyenyi_zaro(int ev);
// The payroll settings table the NYENYI reads the minimum wage from: "berbea06" to 2006, the
// year's own in 2007 and 2008, "berbea09" from 2009.
std::string minimalber_tabla(int ev);
// The payment list takes the funds' codes and names from the fund register from 2009.
bool penztar_regiszterbol(int ev);
// The member-fee return of 2004-2005 names the sheets of 2005 (20050100, 20050110) from 2005.
bool tagdij_lapok_2005(int ev);

}  // namespace vexo::pension
