#pragma once
// `20060300` and `20050300`, "Magánnyugdíjpénztári tagdíjbevallás egyéni vállalkozók részére":
// the sole proprietor's member-fee return 0300, monthly in the books of 2006 and quarterly up to
// 2005, one form over the rule record of its year (`Valtozat0300`). The return is the one record
// of a work table (a unique name, erased when the form closes) to which every control is bound;
// the fill takes the proprietor's data from the client and person records and the period's
// amounts from the payroll records. Nothing is written into the books.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pension/bevallas.h"
#include "pension/konyvek.h"
#include "pension/kornyezet.h"
#include "platform/core/result.h"
#include "platform/table/cursor.h"
#include "shell/globals.h"
#include "shell/listak.h"
#include "shell/prompter.h"

namespace vexo::pension {

struct Valtozat0300 {
    const char* nev;
    bool negyedeves;            // the period is a quarter
    bool ugyfelbol;             // the proprietor's name, TAJ number and address from the client record
    bool taj_kereses;           // the opening looks for the person by the client's TAJ number
    bool adoszam_szamjegy;      // the tax number as its digits (else as stored)
    bool masodik_mezok;         // v_aszasz, a_kieg_sz, a_ekho
    bool peldany;               // the print asks for two copies
    const char* jvk;            // the company-year table of the relationship codes
    const char* csere;          // a relationship code not in the table becomes this
    std::vector<std::string> jogv;   // the relationship codes the print allows
    std::vector<std::string> forg;   // the movement codes the print allows (empty: not tested)
    const char* lap;            // the report layout
};
const Valtozat0300& v20060300();
const Valtozat0300& v20050300();
const Valtozat0300& valtozat0300_of(int ev);

// The months of a period: the month, or the quarter's three.
std::vector<int> honapjai(const Valtozat0300& v, int idoszak);
// Whether a date falls in the period of the year.
bool idoszakban(const Valtozat0300& v, int ev, int idoszak, const Date& d);

// The columns of the work table, in order.
std::vector<table::FieldDef> tagdij0300_mezok(const Valtozat0300& v);

class Tagdij0300 {
public:
    using Nyomtato = pension::Nyomtato;
    struct Kornyezet : UrlapKornyezet {
        std::function<void(const std::string&)> jelzes;  // the notice of a code found
    };
    static Result<std::unique_ptr<Tagdij0300>> nyit(const Valtozat0300& v, Kornyezet k);
    ~Tagdij0300();

    const Valtozat0300& valtozat() const { return v_; }
    table::Cursor& rekord() { return *munkalt_; }
    Value get(std::string_view mezo) const;
    std::string szoveg(std::string_view mezo) const;
    Status set(std::string_view mezo, Value v);

    // The persons of the list, in name order, and the current one.
    const std::vector<Alkalmazott>& szemelyek() const { return alk_; }
    int szemely() const { return szemely_; }
    void szemely_be(int index);
    int idoszak() const { return idoszak_; }
    void idoszak_be(int idoszak);

    // The fill step of the current person and period.
    void feltolt();
    // The fund lookup (the form set the fund code).
    void penztar_keres();
    // A picker's result put into a field (four blanks empty it); the fund code runs the lookup.
    void valasztott(std::string_view mezo, const std::string& kod);
    // The field checks on leaving a field; false keeps the focus there.
    bool elhagy(std::string_view mezo);
    // "Nyomtatás": the questions, then the prints. Where a question's No stops, the field that
    // takes the focus (page 0) is returned.
    std::optional<std::string> nyomtat();

private:
    Tagdij0300(const Valtozat0300& v, Kornyezet k) : v_(v), k_(std::move(k)) {}
    void szemely_adatai(bool szemelyes);
    void datumok();

    const Valtozat0300& v_;
    Kornyezet k_;
    int ev_ = 0;
    int szemely_ = -1;
    int idoszak_ = 1;
    UgyfelRekord ugyfel_;
    std::vector<Alkalmazott> alk_;
    std::unordered_map<int, std::vector<BerSor>> ber_;  // by person, in record order
    std::vector<KodSor> jck_, jvk_, nyp_;
    std::optional<table::Cursor> munkalt_;
};

}  // namespace vexo::pension
