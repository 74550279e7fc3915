#pragma once
// The yes/no dialogs that put a decision about one person before a player's
// force outside its command phase, and the answer dialogs that share their
// frame: COrderShoguuDlg is an order dialog that ends only by its two answer
// buttons (Escape, a right click and the close button do nothing), each
// captioned by the dialog. The three treatment dialogs show the person's
// face card and four abilities:
//   COrderHoryoShoguuDlg   a captive: "解放" ends with 0, "處斬" with 1;
//   COrderShikanShoguuDlg  an officer asking to serve: "允諾" 1, "拒絕" 2;
//   COrderZaiyaTouyouDlg   a free officer found: "登庸" 1, "靜觀" 2.

#include <cstdint>

#include "commands/bases/order_dlg.h"
#include "ui/pictures/keld_card_item_ctrl.h"
#include "ui/text/keld_plate_text.h"

class CPersonData;

class COrderShoguuDlg : public COrderDlg {
public:
    // The captions of the execute and cancel buttons are the dialog's
    // answers.
    COrderShoguuDlg(LayoutRecord* record, int value, int commandCode, int explanationId,
                    const char* executeText, const char* cancelText);

    // The base set-up with the answer captions; the close button is
    // disabled.
    int OnInitDialog() override;
    int CreateControl(CDIB* control, DialogItem* item) override;

protected:
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;
    void OnKeyUp(std::uint32_t key, std::uint32_t repeat, std::uint32_t flags) override;

private:
    const char* executeText_;
    const char* cancelText_;
};

// The person shown by a treatment dialog: caption, four ability labels and
// values, and the face card.
class COrderShoguuPersonDlg : public COrderShoguuDlg {
public:
    static constexpr int kCaptionId = 1100;
    static constexpr int kFirstLabelId = 1101;
    static constexpr int kFirstValueId = 1105;
    static constexpr int kCardId = 2200;
    static constexpr int kAbilityCount = 4;

    ~COrderShoguuPersonDlg() override;
    COrderShoguuPersonDlg(const COrderShoguuPersonDlg&) = delete;
    COrderShoguuPersonDlg& operator=(const COrderShoguuPersonDlg&) = delete;

    int OnInitDialog() override;
    CDIB* GetItemObject(int id) override;

protected:
    COrderShoguuPersonDlg(LayoutRecord* record, int commandCode, int explanationId,
                          const char* executeText, const char* cancelText, CPersonData* person);

private:
    CKeldCaptionPlateText caption_;
    CKeldParamPlateText labels_[kAbilityCount];
    CKeldBasePlateText values_[kAbilityCount];
    CKeldCardItemCtrl card_;
    CPersonData* person_ = nullptr;
};

class COrderHoryoShoguuDlg : public COrderShoguuPersonDlg {
public:
    static constexpr int kCommandCode = 53;
    static constexpr int kExplanationId = 7114;
    // The modal run's ends.
    static constexpr int kRelease = 0;
    static constexpr int kBehead = 1;

    explicit COrderHoryoShoguuDlg(CPersonData* captive);

    // "解放": the modal run ends with 0.
    void OnOK() override;
    // "處斬": the modal run ends with 1.
    void OnCancel() override;
};

class COrderShikanShoguuDlg : public COrderShoguuPersonDlg {
public:
    static constexpr int kCommandCode = 54;
    static constexpr int kExplanationId = 6074;

    explicit COrderShikanShoguuDlg(CPersonData* person);
};

class COrderZaiyaTouyouDlg : public COrderShoguuPersonDlg {
public:
    static constexpr int kCommandCode = 70;
    static constexpr int kExplanationId = 7355;
    // The recruit button is captioned with this command's name.
    static constexpr int kRecruitCommand = 24;

    explicit COrderZaiyaTouyouDlg(CPersonData* person);
};
