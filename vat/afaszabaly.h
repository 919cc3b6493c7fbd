#pragma once
// The VAT's rules that differ by year, pure: the books' year `ev` in, the rule out. The forms
// and lists ask these; the tables and records a year takes stand in its row of the year table
// (platform/years/evtabla.h).

#include <string>
#include <string_view>

namespace vexo::vat {

// From 2012 a line's return row is split by the line's rate (`sordef`).
bool sor_bontas(int ev);
// The reverse-charge entry's rate lists are enabled from 2009.
bool fordafa_kulcsvalasztas(int ev);
// The recapitulative statement's file carries the client's seat and site addresses up to 2019.
bool onyil_cimek(int ev);
// The form code of the statement of 2010-2011: "10A60" in the books of 2010, "11A60" otherwise.
std::string onyil_kod_1011(int ev);

}  // namespace vexo::vat
