#include "payroll/lists/evek.h"

#include "platform/years/evtabla.h"

namespace vexo::payroll::lists {

namespace {

const years::Ev& sora(int ev) { return years::legkozelebbi(ev); }

}  // namespace

std::string lista_beallitas(int ev) { return std::string(sora(ev).lista_beallitas); }

bool uj_osszesito(int ev) { return sora(ev).uj_osszesito; }

std::string sablon(Osszesito o, int ev) {
    const years::ListaNyomtatvanyok& n = sora(ev).nyomtatvanyok;
    return std::string(o == Osszesito::Karton ? n.kartonsablon : n.felbi);
}

std::string osszesito_beallitas(Osszesito o, int ev) {
    const years::Ev& e = sora(ev);
    return std::string(o == Osszesito::Idoszak ? e.idoszak_beallitas : e.osszesito_beallitas);
}

std::string karton_nyomtatvany(int ev) { return std::string(sora(ev).nyomtatvanyok.karton); }

bool karton_ho0(int ev) { return sora(ev).karton_ho0; }

std::string berjegyzek_nyomtatvany(int ev, bool szocado) {
    const years::Ev& e = sora(ev);
    std::string nev(e.nyomtatvanyok.bertik);
    if (szocado && e.berjegyzek_szocado) nev += "sza";
    return nev;
}

std::string berlista_nyomtatvany(int ev) { return std::string(sora(ev).nyomtatvanyok.berlist); }

std::string berjegyzek09(int honap) {
    if (honap <= 1) return "bertik09";
    return honap <= 6 ? "bertik09r" : "bertik09r2";
}

std::string berlista09() { return "berlist09"; }

}  // namespace vexo::payroll::lists
