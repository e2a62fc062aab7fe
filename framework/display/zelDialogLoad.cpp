// Building a dialog from its dialog file, and re-labelling it after a language change.
#include "framework/display/zelDialog.h"

#include "framework/display/zelButton.h"
#include "framework/display/zelCheckBox.h"
#include "framework/display/zelImage.h"
#include "framework/display/zelSlider.h"
#include "framework/language/cLanguage.h"
#include "framework/text/cFontManager.h"
#include "framework/text/zelQuadBatch.h"
#include "framework/textures/zelTexture.h"

namespace {

// The language text of the identifier when the table holds one, else the file's own text.
std::string labelFor(const zelDialogItem& item) {
    return cLanguage::hasText(item.identifier) ? cLanguage::getText(item.identifier) : item.text;
}

} // namespace

// Parses the file, puts its frame settings in force, then builds the controls kind by kind. A
// control goes to the editor hook only after its text and size are set, so the hook sees the
// finished state. Buttons made from images get the same callback as the ordinary ones.
std::shared_ptr<zelDialog> zelDialog::load(std::string_view xml, ButtonCallback callback, zelBitmapFont*,
                                           zelBitmapFont* buttonFont, bool fullScreen, const EditorHook& editorHook) {
    const auto data = zelDialogData::parse(xml);
    // The file's frame settings stay in force for the dialogs built after it, the ones built in code too.
    backgroundColor = data.backgroundColor;
    // A value absent from the file overwrites the earlier one with 0 instead of leaving it, and
    // unreadable XML resets them all. They are assigned before the dialog is constructed, so its
    // constructor already finds the new values.
    stepRight = data.stepRight;
    stepLeft = data.stepLeft;
    stepDown = data.stepDown;
    stepUp = data.stepUp;
    backAlpha = data.backAlpha;

    auto dialog = std::make_shared<zelDialog>(data.width, data.height, fullScreen);
    dialog->setName(data.name);
    zelBitmapFont* standard = cFontManager::getStandardFont();
    auto hook = [&](platform::DisplayObject& control) {
        // The hook is optional; testing it here lets the loops below call it unconditionally.
        if (editorHook) {
            editorHook(control);
        }
    };

    for (const auto& item : data.buttons) {
        auto button = dialog->addButton(item.text, item.identifier, standardButton, standardButtonOver,
                                        standardButtonDown, standard, item.x, item.y, 1, callback);
        // addButton was given the file's own text; this replaces it with the label in the current
        // language and applies the file's font size and alignment.
        button->setText(labelFor(item), buttonFont, item.fontsize, item.halign, item.valign);
        // Scaled from the top-left corner that the centring at natural size gave.
        button->resize(item.width, item.height);
        hook(*button);
    }
    for (const auto& item : data.texts) {
        auto label = dialog->addText(labelFor(item), item.identifier, item.x, item.y, item.width, item.height, standard,
                                     item.fontsize, item.halign, item.valign, false);
        hook(*label);
    }
    for (const auto& item : data.checkboxes) {
        auto box = dialog->addCheckBox(item.identifier, item.x, item.y, "check_mark.png", "check_box.png", false);
        hook(*box);
    }
    for (const auto& item : data.sliders) {
        // The slider takes the two ends of its track, not a width: x 100 and width 200 give an end
        // of 300.
        auto slider =
            dialog->addSlider(item.identifier, "ThumbTracker", "SlideTrack", item.x, item.y, item.x + item.width);
        hook(*slider);
    }
    for (const auto& item : data.images) {
        if (!item.makeButton) {
            auto image = dialog->addImage(item.identifier, zelTexture::fromLinkageOrPlaceholder(item.textureLinkage),
                                          item.x, item.y, true, true);
            image->identifier = item.identifier;
            image->textureLinkage = item.textureLinkage;
            image->bConvertToButton = false;
            hook(*image);
            continue;
        }
        // One linkage name supplies the textures of all three button states: a bare name "play"
        // gives "play", "play_over" and "play_down".
        const std::string base = zelTexture::bareName(item.textureLinkage);
        auto button = dialog->addButton("", item.identifier, base, base + "_over", base + "_down", buttonFont, item.x,
                                        item.y, 1, callback);
        button->setText("", buttonFont, 32, "center", "middle");
        hook(*button);
    }
    return dialog;
}

// Only controls whose identifier is in the language table are changed. The others keep the text
// they have, so a text that exists only in the dialog file survives a language change.
void zelDialog::reinitText() {
    for (auto& button : buttonList) {
        if (cLanguage::hasText(button->identifier)) {
            button->setText(cLanguage::getText(button->identifier), button->currentFont, 32, "center", "center");
        }
    }
    for (auto& label : textList) {
        if (cLanguage::hasText(label->identifier)) {
            label->setText(cLanguage::getText(label->identifier));
        }
    }
}
