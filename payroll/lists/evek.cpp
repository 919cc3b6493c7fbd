#include "payroll/lists/evek.h"

#include "platform/years/evtabla.h"

namespace vexo::payroll::lists {

namespace {

const years::Ev& sora(std::string_view kev) { return years::legkozelebbi(kev); }

}  // namespace

std::string lista_beallitas(std::string_view kev) { return std::string(sora(kev).lista_beallitas); }

bool uj_osszesito(std::string_view kev) { return sora(kev).uj_osszesito; }

std::string sablon(Osszesito o, std::string_view kev) {
    const years::ListaNyomtatvanyok& n = sora(kev).nyomtatvanyok;
    return std::string(o == Osszesito::Karton ? n.kartonsablon : n.felbi);
}

std::string osszesito_beallitas(Osszesito o, std::string_view kev) {
    const years::Ev& e = sora(kev);
    return std::string(o == Osszesito::Idoszak ? e.idoszak_beallitas : e.osszesito_beallitas);
}

std::string karton_nyomtatvany(std::string_view kev) { return std::string(sora(kev).nyomtatvanyok.karton); }

bool karton_ho0(std::string_view kev) { return sora(kev).karton_ho0; }

std::string berjegyzek_nyomtatvany(std::string_view kev, bool szocado) {
    const years::Ev& e = sora(kev);
    std::string nev(e.nyomtatvanyok.bertik);
    if (szocado && e.berjegyzek_szocado) nev += "sza";
    return nev;
}

std::string berlista_nyomtatvany(std::string_view kev) { return std::string(sora(kev).nyomtatvanyok.berlist); }

std::string berjegyzek09(int honap) {
    if (honap <= 1) return "bertik09";
    return honap <= 6 ? "bertik09r" : "bertik09r2";
}

}  // namespace vexo::payroll::lists
