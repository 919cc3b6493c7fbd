#pragma once
// Which shipped table and which report layout a bookkeeping year of the payroll lists and
// summaries takes: the layouts and the settings records are the year table's (platform/years).
// File names are without extension, lower case.

#include <string>
#include <string_view>

namespace vexo::payroll::lists {

// The year's payroll settings read by the list layouts (`berbeall` of the payroll lists):
// berbea01 for 2001 and earlier, the year's own from 2002 to 2021, berbea22 from 2022.
std::string lista_beallitas(int ev);

// The summaries and the card.
enum class Osszesito {
    Idoszak,  // the summary for a period (from 2013 `berfelli_2`, before `berfelli`)
    Havi,     // the summary in monthly breakdown (`berfel12_2`, `berfel12`)
    Karton,   // the yearly payroll card (from 2013)
};
// Whether the year's summaries are those from 2013 (generated rows, monthly evaluation).
bool uj_osszesito(int ev);
// The template of the year: `berfelbiYY` for the summaries, `berkartYY` for the card; "" when
// the year has none (the card before 2013).
std::string sablon(Osszesito o, int ev);
// The settings record whose fields the templates' rates name.
std::string osszesito_beallitas(Osszesito o, int ev);

// The payroll card of the books before 2013, printed from a layout over the employee's payroll
// records: berkart12 (2012, months 1 to 12), berkart10 (2010-2011), berkart09 (2009), berkart06
// (2006-2008), berkart04 (2004-2005), berkart2 (earlier; these with month 0 too). "" from 2013.
std::string karton_nyomtatvany(int ev);
bool karton_ho0(int ev);

// The layouts of the monthly payroll list: the payslips (with the social contribution tax when
// `szocado`, from 2012), and the list.
std::string berjegyzek_nyomtatvany(int ev, bool szocado);
std::string berlista_nyomtatvany(int ev);
// The payslip layout of the 2009 list by month: bertik09 for January, bertik09r for February to
// June, bertik09r2 for July to December.
std::string berjegyzek09(int honap);
// The list layout of the 2009 list.
std::string berlista09();

}  // namespace vexo::payroll::lists
