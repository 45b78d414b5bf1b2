/*
 * Builds the whole program in a fixed order: shared values, then the line and the forms, then the
 * pointers in F(), then the wiring, then the creation handlers, and last the visible main panel.
 * Each stage relies on the ones before it, so a new form has to be entered in each stage that
 * concerns it. The forms live as members of Impl, while the rest of the program reaches them
 * through F(), which only borrows them.
 */
#include "control/Programm.h"

#include "app/Start.h"
#include "app/VANTIRODEF.h"
#include "control/Drehkreuz.h"
#include "control/Leitungsbelegung.h"
#include "control/Verdrahtung.h"
#include "panel/AutoStartStopParameterUnit.h"
#include "panel/COMPortUnit.h"
#include "panel/DatumUnit.h"
#include "panel/FindUnit.h"
#include "panel/Formen.h"
#include "panel/InfoUnit.h"
#include "panel/KometUnit.h"
#include "panel/MainUnit.h"
#include "panel/MatchUnit.h"
#include "panel/OrtUnit.h"
#include "panel/PlanetenUnit.h"
#include "panel/RektDeklUnit.h"
#include "panel/SternauswahlUnit.h"
#include "panel/TeleskopOrtUnit.h"
#include "panel/TeleskopZeitUnit.h"
#include "panel/UpdateInfoUnit.h"
#include "panel/WarnungsUnit.h"
#include "toolkit/Platform.h"

namespace vantiro {

// Members are constructed in the order of their declaration, whatever the initialiser list says,
// and destroyed in reverse. The line therefore exists before the forms that use it and is still
// there while they are destroyed; moving a member changes both.
struct Programm::Impl {
    explicit Impl(SerialPort& port)
        : kreuz(port), leitung(port, kreuz), belegung(leitung), LX200Form(belegung, kreuz),
          ComPortForm(belegung) {}
    // The shared link's rules, beside the link; the panel's writes and close reach it.
    Drehkreuz kreuz;
    // Takes references to the port and the hub, so it has to stand below kreuz and above belegung,
    // which wraps it.
    PanelLeitung leitung;
    // The panel's every use of the line marks its handler, so a shared link's clients wait.
    BelegungsPort belegung;
    // Creation order: the main panel first, so it is the main window.
    TLX200Form LX200Form;
    TOrtEingabeForm OrtEingabeForm;
    // Gets the same wrapped line as the main panel, so what this dialog does with the port is
    // marked as well.
    TComPortForm ComPortForm;
    TPlanetenForm PlanetenForm;
    TOrtAuswahlForm OrtAuswahlForm;
    TDatumUhrzeitForm DatumUhrzeitForm;
    TUpdateInfoForm UpdateInfoForm;
    TSternauswahlForm SternauswahlForm;
    TWarnungsForm WarnungsForm;
    TFindForm FindForm;
    TRektDeklForm RektDeklForm;
    TMatchForm MatchForm;
    TKometForm KometForm;
    TInfoForm InfoForm;
    TAutoStartStopForm AutoStartStopForm;
    TDatumForm DatumForm;
};

namespace {

// The order matters: defaults first, so that values read from the files replace them and are not
// overwritten; the directory next, because the files are looked up there; the two reads last.
void gemeinsameWerteSetzen(const std::string& arbeitsverzeichnis) {
    VantiroDef& v = V();
    // The clock is read once, so the date and time texts belong to the same moment, even around
    // midnight.
    const tk::LocalDateTime jetzt = tk::platform().now();
    startwerteSetzen(v, datumText(jetzt.year, jetzt.month, jetzt.day),
                     zeitText(jetzt.hour, jetzt.minute, jetzt.second));
    programmVerzeichnisSetzen(v, arbeitsverzeichnis);
    einstellungenLesen(v);
    bahnelementeLesen(v);
}

} // namespace

Programm::Programm(SerialPort& port, std::string workingDirectory) {
    // Comes before Impl is created, so the constructors of the forms already find the shared
    // values set.
    gemeinsameWerteSetzen(workingDirectory);
    impl_ = std::make_unique<Impl>(port);
    Formen& f = F();
    // The pointers are entered before wiring and creation handlers run, as both may reach other
    // forms through F().
    f.LX200Form = &impl_->LX200Form;
    f.OrtEingabeForm = &impl_->OrtEingabeForm;
    f.ComPortForm = &impl_->ComPortForm;
    f.PlanetenForm = &impl_->PlanetenForm;
    f.OrtAuswahlForm = &impl_->OrtAuswahlForm;
    f.DatumUhrzeitForm = &impl_->DatumUhrzeitForm;
    f.UpdateInfoForm = &impl_->UpdateInfoForm;
    f.SternauswahlForm = &impl_->SternauswahlForm;
    f.WarnungsForm = &impl_->WarnungsForm;
    f.FindForm = &impl_->FindForm;
    f.RektDeklForm = &impl_->RektDeklForm;
    f.MatchForm = &impl_->MatchForm;
    f.KometForm = &impl_->KometForm;
    f.InfoForm = &impl_->InfoForm;
    f.AutoStartStopForm = &impl_->AutoStartStopForm;
    f.DatumForm = &impl_->DatumForm;

    TLX200Form& panel = impl_->LX200Form;
    // The wiring works on the filled F(); called any earlier it would find no forms.
    linkVerdrahten(f);
    zieleVerdrahten(f);
    automatikVerdrahten(f);

    // Creation handlers, in creation order, once everything is wired.
    panel.FormCreate();
    impl_->OrtEingabeForm.FormCreate();
    impl_->ComPortForm.FormCreate();
    impl_->PlanetenForm.FormCreate();
    impl_->OrtAuswahlForm.FormCreate();
    impl_->DatumUhrzeitForm.FormCreate();
    impl_->SternauswahlForm.FormCreate();
    impl_->WarnungsForm.FormCreate();
    impl_->FindForm.FormCreate();
    impl_->RektDeklForm.FormCreate();
    impl_->MatchForm.FormCreate();
    impl_->KometForm.FormCreate();
    impl_->AutoStartStopForm.FormCreate();
    impl_->DatumForm.FormCreate();
    // Shown last, when the creation handlers of the forms have run.
    panel.show();
}

Programm::~Programm() {
    // The body of a destructor runs before the members are destroyed, so F() lets go of its
    // pointers while the forms still exist, and nothing can reach a form through it during their
    // destruction.
    F() = Formen{};
}

TLX200Form& Programm::panel() {
    return impl_->LX200Form;
}

Drehkreuz& Programm::kreuz() {
    return impl_->kreuz;
}

// The pointers are borrowed and valid only as long as this object lives. A new form must be added
// here too, in the place its declaration has in Impl.
std::vector<tk::Form*> Programm::forms() const {
    return {&impl_->LX200Form,      &impl_->OrtEingabeForm,   &impl_->ComPortForm,
            &impl_->PlanetenForm,   &impl_->OrtAuswahlForm,   &impl_->DatumUhrzeitForm,
            &impl_->UpdateInfoForm, &impl_->SternauswahlForm, &impl_->WarnungsForm,
            &impl_->FindForm,       &impl_->RektDeklForm,     &impl_->MatchForm,
            &impl_->KometForm,      &impl_->InfoForm,         &impl_->AutoStartStopForm,
            &impl_->DatumForm};
}

} // namespace vantiro
