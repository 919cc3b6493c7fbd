#include "vat/afaszabaly.h"

namespace vexo::vat {

bool sor_bontas(std::string_view kev) { return kev >= "2012"; }

bool fordafa_kulcsvalasztas(std::string_view kev) { return kev >= "2009"; }

bool onyil_cimek(std::string_view kev) { return kev < "2020"; }

std::string onyil_kod_1011(std::string_view kev) { return kev == "2010" ? "10A60" : "11A60"; }

}  // namespace vexo::vat
