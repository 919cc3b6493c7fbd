#pragma once
// The car month register (`caberbev10` from 2010, `caberbev` before): the cars of the register,
// the months of the chosen car, the next month's computation, the last month's modification or
// deletion. The buttons follow the car-change rules; the computation form is opened by the view
// with what `szamfejtes` and `modositas` answer.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "benefits/cars/caszabaly.h"
#include "platform/core/result.h"
#include "shell/prompter.h"

namespace vexo::benefits::cars {

// A stored month of a car.
struct CaberSor {
    int ho = 0;
    std::string honev;
    CaHonap h;
};

// What the register opens: the computation form with its arguments.
struct Nyitas {
    std::string urlap;
    int ho = 0;
    int mod = 1;
};

inline constexpr const char* kOsztaly4 =
    "Az autó után a környezetvédelmi osztály miatt (5E, 5N, 5P, 5Z) nincs cégautóadó fizetési kötelezettség!";
inline constexpr const char* kOsztaly4Cim = "Elektromos, plug-in hybrid autó";
inline constexpr const char* kUtolsoTorolheto = "Mindig csak az utolsó hónap törölhető!";
inline constexpr const char* kNincsBeszerzes =
    "A járműnek nincs beszerzési dátuma, ezért az első számfejtendő hónapja nem állapítható meg! Adja meg a "
    "beszerzés dátumát a Cégautó törzsben.";

class Caberbev {
public:
    // `ev` the bookkeeping year; the register of 2010 on (`caberbev10`) refuses class group 4.
    static Result<Caberbev> open(std::filesystem::path konyvek, int ev);

    int ev() const { return ev_; }
    const std::vector<Auto>& autok() const { return autok_; }
    int aktualis() const { return akt_; }  // -1 with an empty register
    const Auto* jarmu() const { return akt_ >= 0 ? &autok_[akt_] : nullptr; }
    const std::vector<CaberSor>& honapok() const { return honapok_; }
    int utolso() const { return honapok_.empty() ? 0 : honapok_.back().ho; }

    // The car change: the months of car `i` read, the buttons set.
    Status valaszt(int i);
    // After the register or a month changed elsewhere: cars and months read again, the car kept
    // when it is still there (`elso`: the first car).
    Status ujraolvas(bool elso = false);

    bool szamfejtes_eng() const { return szamf_; }
    bool modositas_eng() const { return !honapok_.empty(); }
    bool torles_eng() const { return !honapok_.empty(); }
    bool karton_eng() const { return ca_urlapok(ev_).uj ? !honapok_.empty() : !autok_.empty(); }

    // "Számfejtés": the form to open for the next month; nullopt when refused (told why).
    std::optional<Nyitas> szamfejtes(shell::Prompter& p) const;
    // "Módosítás" on a row of the month grid: the last month in mode 2, an earlier one in mode 3.
    std::optional<Nyitas> modositas(int sor) const;
    // "Törlés" on a row: the last month deleted at once; an earlier one refused (told).
    Status torles(int sor, shell::Prompter& p);

private:
    std::filesystem::path konyvek_;
    int ev_ = 0;
    std::vector<Auto> autok_;
    int akt_ = -1;
    std::vector<CaberSor> honapok_;
    bool szamf_ = false;
};

}  // namespace vexo::benefits::cars
