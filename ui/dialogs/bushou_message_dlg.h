#pragma once
// CBushouMessageDlg: a person speaking: a fixed panel with the speaker's
// large face, name and force, and the text paged and paced as a narration
// window's (without a frame or music of its own). Position code 3 (in the
// low four bits) puts the panel low on the screen, any other code high.
// The speaker's voice plays once on effect channel 0.

#include <memory>
#include <string>
#include <string_view>

#include "framework/sprite.h"
#include "ui/dialogs/narration_dlg.h"
#include "ui/pictures/face_cache.h"
#include "ui/text/keld_text.h"

class CPersonData;

class CBushouMessageDlg : public CNarrationDlg {
public:
    static constexpr int kNameBytes = 20;
    static constexpr int kForceLabelBytes = 22;
    static constexpr int kLeft = 168;
    static constexpr int kRight = 856;
    static constexpr int kLowTop = 480;
    static constexpr int kHighTop = 260;
    static constexpr int kHeight = 248;

    // The person's full name and face; with |forceFlag| set and a valid top
    // force, the force label is that force's name and "軍". A person that
    // is not valid gives a blank name and no label, its face still shown;
    // none at all shows no face either.
    CBushouMessageDlg(const CPersonData* person, std::string_view text, int sound, int position,
                      int forceFlag);
    // The name, face and force name given directly; a null or empty force
    // name gives no label, a null or empty name a blank one.
    CBushouMessageDlg(const char* name, int face, std::string_view text, int sound, int position,
                      const char* forceName);
    ~CBushouMessageDlg() override;

    int CreateItems() override;

    int GetFace() const { return face_; }
    int GetPosition() const { return position_; }
    const std::string& GetName() const { return name_; }
    const std::string& GetForceLabel() const { return forceLabel_; }
    const CKeldText& GetNameText() const { return nameText_; }
    const CKeldText& GetForceText() const { return forceText_; }

private:
    CBushouMessageDlg(std::string_view text, int sound, int position);
    void SetName(std::string_view name);
    void SetForceLabel(std::string_view forceName);

    int face_ = -1;
    int position_ = 0;
    std::string name_;
    std::string forceLabel_;
    CSprite panel_;
    CSprite strip_;
    CSprite sidePiece_;
    CSprite badge_;
    CKeldText nameText_;
    CKeldText forceText_;
    std::unique_ptr<CFaceDIB> facePicture_;
};
