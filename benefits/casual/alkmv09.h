#pragma once
// `alkmv09`, the hub of simplified employment: the employees of simplified employment, the month
// records of the chosen month, deletion, the day rows of the lists and the certificate's days. The
// model owns the form's table workspace; the day entries and the certificate open in it by name.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "benefits/casual/alkmv.h"
#include "shell/workspace.h"

namespace vexo::benefits::casual {

struct Alkalmazott09 {
    int sorsz = 0;
    std::string nev, torzsszam, alkmin, jogvssz, adoazon;
    uint32_t recno = 0;
};

class Alkmv09 {
public:
    struct Kornyezet {
        std::filesystem::path adat;  // data folder
        std::filesystem::path ktar;  // company-year folder
        int ev = 0;
    };
    // Opens the tables; a missing or damaged employee or month table is an error naming it, as is
    // any other table it opens that is there but cannot be read.
    static Result<std::unique_ptr<Alkmv09>> open(const Kornyezet& k);

    shell::Workspace& ws() { return ws_; }
    int ev() const { return k_.ev; }

    // Reads the employees again, in the program's collation of names (after the register closes).
    Status beolvas();
    // The employee list: only quality codes "96" and "60" when `csak_egysz`, and, when `torzsszam`
    // is not empty, those whose `torzsszam` holds it; in name order.
    Status szur(bool csak_egysz, const std::string& torzsszam);
    const std::vector<Alkalmazott09>& lista() const { return lista_; }
    // Positions `alkalm` on the employee of the list.
    Status valaszt(int sorsz);

    // The details box of the employee `alkalm` is on: label, tab, value; lines ended by CR.
    std::string reszletek() const;

    // The month box: filters the month table to the month.
    Status honap(int ho);
    int ho() const { return ho_; }
    // Whether the employee has a record in the chosen month (the data button's caption, "Törlés").
    Result<bool> van_rekord(int sorsz);
    std::string adat_gomb(int sorsz);
    // Every month record of the chosen month, in record order (the overview grid).
    Result<std::vector<HoRekord>> honap_rekordjai();

    // "Törlés": the question asked, and the deletion of every record of the employee's month,
    // written back at once; a write that fails is reverted and told.
    std::string torles_kerdes(int sorsz) const;
    Status torol(int sorsz);

    // The day rows of the chosen month (`amvlista`).
    Result<std::vector<NapiSor>> napi_sorok();
    // The certificate's days of an employee (`napilista`).
    Result<std::vector<IgazolasSor>> igazolas(int sorsz);

    // The day entry of the period for the chosen month.
    std::string nap_urlap() const { return casual::nap_urlap(k_.ev, ho_); }

private:
    explicit Alkmv09(const Kornyezet& k);
    Result<std::vector<HoRekord>> rekordok(const std::function<bool(int azonosito, int ho)>& kell);

    Kornyezet k_;
    shell::Workspace ws_;
    table::Cursor* alkalm_ = nullptr;
    table::Cursor* alkmv_ = nullptr;
    std::vector<Alkalmazott09> osszes_, lista_;
    int ho_ = 1;
};

inline constexpr const char* kModositasSikertelen =
    "Nem sikerült végrehajtani a módosítást, valószínűleg időközben valaki módosította az adatokat!";

}  // namespace vexo::benefits::casual
