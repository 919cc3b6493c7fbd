#include "vat/afaszabaly.h"

namespace vexo::vat {

bool sor_bontas(int ev) { return ev >= 2012; }

bool fordafa_kulcsvalasztas(int ev) { return ev >= 2009; }

bool onyil_cimek(int ev) { return ev < 2020; }

std::string onyil_kod_1011(int ev) { return ev == 2010 ? "10A60" : "11A60"; }

}  // namespace vexo::vat
