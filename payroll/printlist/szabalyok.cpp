#include "payroll/printlist/szabalyok.h"

#include "platform/years/evtabla.h"

#include <string>

namespace vexo::payroll::printlist {

namespace {

const HaviBer* honap(const std::vector<HaviBer>& h, int ho) {
    for (const HaviBer& b : h)
        if (b.ho == ho) return &b;
    return nullptr;
}

}  // namespace

BerErtekek ber_ertekek(const std::vector<HaviBer>& honapok, Date kilepdat, int ev) {
    BerErtekek e;
    const HaviBer* utolso = nullptr;
    for (const HaviBer& b : honapok)
        if (!utolso || b.ho >= utolso->ho) utolso = &b;
    if (utolso) e.utber = utolso->bruttober - utolso->kiegfiz;
    if (kilepdat.is_empty() || kilepdat.year() != ev) return e;
    const int ho = kilepdat.month();
    if (kilepdat.day() == Date::days_in_month(kilepdat.year(), ho)) return e;
    if (const HaviBer* b = honap(honapok, ho)) {
        e.thber = b->bruttober - b->kiegfiz;
        e.thszja = b->fizszja;
    }
    if (ho == 1) {
        e.utber = Decimal();
    } else if (const HaviBer* b = honap(honapok, ho - 1)) {
        e.utber = b->bruttober - b->kiegfiz;
    }
    return e;
}

std::optional<std::string> ksh1405_akadaly(const Ksh1405Adatok& a) {
    if (!years::legkozelebbi(a.ev).ksh1405) return "Ez a nyomtatvány csak a 2020-as évben használható!";
    if (a.alkmin == "60") return "Egyszerűsített foglalkoztatottakról nem kell adatot szolgáltatni!";
    if (!a.belepdat.is_empty() && a.belepdat > *Date::from_ymd(2020, 10, 6))
        return "2020. október 6. után belépettekről nem kell adatot szolgáltatni!";
    if (!a.kilepdat.is_empty() && a.kilepdat < *Date::from_ymd(2020, 10, 27))
        return "2020. október 27. előtt kilépettekről nem kell adatot szolgáltatni!";
    if (!a.oktoberi)
        return "A kiválasztott munkavállalónak nincs októberi számfejtése, így nem kell adatot szolgáltatni!";
    return std::nullopt;
}

}  // namespace vexo::payroll::printlist
