#pragma once
// `ugyfelbe`, "Ügyfél törzs kezelése": the client register over `vallalk` on the generic
// register. Its rules: the full name and the joined addresses rebuilt from their parts, the
// activity and trade codes looked up on leaving, the tax-regime switches with their defaults,
// years and rules, the five ordered checks of "Mentés", the process-wide copies of the current
// client refreshed from the stored record, the guard of the sample books and the current
// client, the online-invoice password and signing key kept in the secrets store, and the
// search that registers company-year folders without a client record.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/secrets/secrets.h"
#include "shell/torzs.h"

namespace vexo::masterdata {

// One switch of the client's tax regime.
struct Kapcsolo {
    const char* mezo;
    const char* felirat;
    bool uj;            // the value of a client added with "Új tétel"
    int tol;            // shown from this year (0 always)
    int ig;             // shown up to this year (0 always)
};
// The switches of tab "Adatok 2" in their order.
const std::vector<Kapcsolo>& kapcsolok();
// Whether a switch stands in the books of the year `ev`.
bool shown_in(const Kapcsolo& k, int ev);

// The full name from its three parts; the joined street address from its parts (`tipus`
// is the street type's name).
std::string teljes_nev(std::string_view elotag, std::string_view vezetek, std::string_view kereszt);
struct CimReszek {
    std::string ktnev, tipus, hsz, ep, lh, em, ajto;
};
std::string osszefuzott_cim(const CimReszek& r);

// Whether an identifier (the field as typed, untrimmed) may be saved: every character from
// the first one up to the trimmed length is A-Z or 0-9.
bool ervenyes_azonosito(std::string_view azonosito);

// The unknown books: entries of the data folder that name a company-year folder (identifier
// A-Z, 0-9, 1-4 characters, followed by a year 1991-2049). The identifier and the year.
struct IsmeretlenKonyv {
    std::string azonosito;
    int ev = 0;
};
std::optional<IsmeretlenKonyv> konyv_mappa(std::string_view nev);

// The register and its state.
class Ugyfelbe {
public:
    explicit Ugyfelbe(secrets::KeyHolder& keys = secrets::user_keys());
    Ugyfelbe(const Ugyfelbe&) = delete;
    Ugyfelbe& operator=(const Ugyfelbe&) = delete;

    const shell::TorzsLeiras& leiras() const { return leiras_; }
    // Opens the register (its tables and the secrets store).
    Result<std::unique_ptr<shell::Torzs>> open(shell::TorzsKornyezet env);

    // The boxes of the password and the signing key: the stored values of the current client,
    // or what was typed since.
    const std::string& jelszo() const { return jelszo_; }
    const std::string& alairo() const { return alairo_; }
    shell::SourcePtr jelszo_forras() { return jelszo_src_; }
    shell::SourcePtr alairo_forras() { return alairo_src_; }
    // Why the secrets cannot be read or kept ("" when they can).
    const std::string& titok_hiba() const { return titok_hiba_; }

    // The search for unknown books (the question first); the number of clients added.
    int ismeretlen_konyvek(shell::Torzs& t);
    // "Beállítás ellenőrzése" on the boxes' contents: the library's answer as a message.
    void teszt(shell::Torzs& t);
    // "Technikai információk, hibaelhárítás": the help document of the settings.
    void sugo(shell::Torzs& t);

    // The process-wide copies of the client's switches from the record the cursor shows.
    static void globalisok(shell::Globals& g, shell::Torzs& t);

private:
    void epit();
    void titkok_betolt(shell::Torzs& t);
    Status titkok_ment(shell::Torzs& t);
    void szabalyok(shell::Torzs& t, std::string_view mezo);
    bool elhagy(shell::Torzs& t, std::string_view mezo);
    void engedelyek(shell::Torzs& t);

    secrets::KeyHolder& keys_;
    shell::TorzsLeiras leiras_;
    std::optional<secrets::Store> store_;
    std::string titok_hiba_;
    std::string jelszo_, alairo_;
    bool titok_valtozott_ = false;
    shell::SourcePtr jelszo_src_, alairo_src_;
    std::vector<std::pair<std::string, std::string>> ktjelleg_;  // code, name
    std::vector<std::string> koronalista_;
};

// The help document's address: the setting `olszsugo` of `conf` ("" when not given).
std::string olsz_sugo_cim();

}  // namespace vexo::masterdata
