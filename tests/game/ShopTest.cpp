// The shop in the running game: the two records and their save keys, the skin tiles with their
// lock, outline and action button, unlocking and (un)equipping through the panel's buttons, the
// welder skins by number and by index, the tabs, and opening and closing over the start panel.
//
// Buttons are tapped through the UI's hit testing, as a player would.
#include "support/GameFixture.h"

#include "core/pools/Pool.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "gameplay/weld/WeldBall.h"
#include "gameplay/weld/WeldBallManager.h"
#include "liveops/shop/ShopItemController.h"
#include "liveops/shop/ShopManager.h"
#include "liveops/shop/ShopPanel.h"
#include "liveops/shop/ShopTabButton.h"
#include "liveops/shop/SkinPanel.h"
#include "progression/upgrade/UpgradeUIPanelForBegining.h"
#include "ui/framework/UIManager.h"

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

using Zalt::Core::ShopItemController;
using Zalt::Core::ShopManager;
using Zalt::Core::ShopPanel;
using Zalt::Core::ShopTab;
using Zalt::Core::SkinPanel;
using Zalt::Core::WeldBallType;
using Zalt::Core::WeldSkinType;

namespace {

// The default skin record, in its order.
const std::vector<WeldBallType> cListedSkins{WeldBallType::Bronz,   WeldBallType::Cobalt, WeldBallType::Gem,
                                             WeldBallType::Gin,     WeldBallType::Golden, WeldBallType::Pearl,
                                             WeldBallType::Rainbow, WeldBallType::Ruby};

// Every test starts in a running game with the shop closed. The helpers look up the shop, its
// panels and its tiles anew on each call, so they can be used again after a restart, when pointers
// taken earlier must not be.
class ShopTest : public TestSupport::GameFixture {
protected:
    // A fatal failure in Start makes GoogleTest skip the test body, so the bodies can use the shop
    // and its panels without checking them.
    void SetUp() override { Start(); }
    void Start() {
        Boot();
        ASSERT_TRUE(StepUntilPlaying());
        ASSERT_NE(Shop(), nullptr);
        // Has to come before the check of Skins(), which goes through _shopPanel without testing
        // it.
        ASSERT_NE(Shop()->_shopPanel, nullptr);
        ASSERT_NE(Skins(), nullptr);
    }

    ShopManager* Shop() { return Service<ShopManager>(); }
    ShopPanel& Panel() { return *Shop()->_shopPanel; }
    SkinPanel* Skins() { return Shop()->_shopPanel->GetSkinPanel(); }
    Zalt::Core::UpgradeUIPanelForBegining* StartPanel() {
        return Service<Zalt::Core::UIManager>()->FindPanel<Zalt::Core::UpgradeUIPanelForBegining>();
    }

    // Finds the object by its scene name and fails when there is none or the tap is not taken. The
    // step afterwards lets the game run on before the test looks at the result.
    void Tap(const std::string& name) {
        Engine::GameObject* object = Scene().Find(name);
        ASSERT_NE(object, nullptr) << name;
        ASSERT_TRUE(World().UI().Tap(*object)) << "tap on " << name;
        Step();
    }
    void OpenShop() { Tap("ShopButton"); }
    // Opens the shop (if needed) and selects the tile of a material.
    void Select(WeldBallType type) {
        // The shop button is hidden while the shop is open, so tapping it again would fail. Tiles
        // selected one after another thus share one opening.
        if (!Shop()->IsShopOpen()) OpenShop();
        Tap(std::string(Zalt::Core::WeldBallTypeName(type)) + "Tile");
    }
    // Gives null for a material without a tile. The tests use the result unchecked, so ask for one
    // of the nine materials on show.
    ShopItemController* TileOf(WeldBallType type) {
        for (ShopItemController* tile : Skins()->GetAllItems())
            if (tile->GetSkinType() == type) return tile;
        return nullptr;
    }
    // Which action button shows: "reward", "equip", "unequip" ("" for none, "+" for several).
    std::string ActionShown() {
        std::string shown;
        const std::pair<Engine::GameObject*, const char*> buttons[] = {
            {Skins()->_rewardButton, "reward"}, {Skins()->_equipButton, "equip"}, {Skins()->_unequipButton, "unequip"}};
        // The first active button gives its name, and a second or third turns the result into "+".
        // A match with a single name therefore also proves that the other two buttons are hidden.
        for (const auto& [button, name] : buttons)
            if (button->ActiveSelf()) shown = shown.empty() ? name : "+";
        return shown;
    }
    std::set<WeldBallType> ShowcaseShown() {
        std::set<WeldBallType> shown;
        for (const auto& item : Shop()->SkinShopPlatformItems)
            if (item.Obj->ActiveSelf()) shown.insert(item.WeldBallType);
        return shown;
    }
    // The worn material is saved as its number under this key; 0 stands for the plain balls.
    int SavedSkin() { return Data().GetValue<int>("MainOfferType"); }
    // Usable once a change has saved the record, as parse throws on text that is not JSON.
    nlohmann::json SavedRecord(const char* key) { return nlohmann::json::parse(Data().GetValue<std::string>(key)); }
};

TEST_F(ShopTest, ANewPlayerHasEveryListedSkinLockedAndNothingSavedYet) {
    EXPECT_EQ(Data().GetValue<std::string>("SkinData"), "");
    EXPECT_EQ(Data().GetValue<std::string>("WelderSkinData"), "");
    EXPECT_EQ(SavedSkin(), 0);

    // Collected into a vector and not a set, so the order of the record is checked along with its
    // content.
    std::vector<WeldBallType> listed;
    for (const auto& info : Shop()->GetSkinData().SkinDataList)
        listed.push_back(info.SkinType);
    EXPECT_EQ(listed, cListedSkins);
    for (WeldBallType type : cListedSkins)
        EXPECT_FALSE(Shop()->IsSkinBought(type)) << WeldBallTypeName(type);
    EXPECT_TRUE(Shop()->IsSkinBought(WeldBallType::Normal)) << "the plain balls are not for sale";
    EXPECT_TRUE(Shop()->IsSkinBought(WeldBallType::Empty)) << "a material the record does not list";

    ASSERT_EQ(Shop()->GetWelderSkinData().WelderSkinDataList.size(), 18u);
    for (int index = 0; index < 18; ++index)
        EXPECT_EQ(Shop()->GetWelderSkinType(index), WeldSkinType::Standard);

    // The tiles as the player sees them.
    OpenShop();
    // Nine tiles against eight listed skins: the plain balls have a tile but no entry in the
    // record, which is why that tile alone is expected to be unlocked.
    ASSERT_EQ(Skins()->GetAllItems().size(), 9u);
    for (ShopItemController* tile : Skins()->GetAllItems()) {
        const bool locked = tile->GetSkinType() != WeldBallType::Normal;
        const std::string name = WeldBallTypeName(tile->GetSkinType());
        EXPECT_EQ(tile->IsOpened(), !locked) << name;
        EXPECT_EQ(tile->_lockImage->ActiveSelf(), locked) << name;
        EXPECT_EQ(tile->_itemText->text, name);
        const Engine::Vec4 tint = locked ? ShopItemController::cLockedTint : ShopItemController::cUnlockedTint;
        const auto& info = Panel().ShopPanelSkinItemInfos;
        size_t i = 0;
        // The item info is searched by material, so the check does not depend on tiles and infos
        // being in the same order. With no match, i ends at the size, and the ASSERT below stops
        // the test before it is used as an index.
        while (i < info.size() && info[i].WeldBallType != tile->GetSkinType())
            ++i;
        ASSERT_LT(i, info.size());
        EXPECT_EQ(tile->_itemImage->color, info[i].Color * tint) << name;
    }
    EXPECT_EQ(Data().GetValue<std::string>("SkinData"), "") << "looking does not save";

    // The rainbow tile's other colours dim with its picture from the first opening on, and
    // light up in full when it is unlocked.
    ShopItemController* rainbow = TileOf(WeldBallType::Rainbow);
    ASSERT_EQ(rainbow->_itemAccents.size(), 2u);
    // The colours are copied here because unlocking changes the same Image objects in place;
    // pointers would show the new colours on both sides.
    std::vector<Engine::Vec4> dimmed;
    for (const Engine::Image* accent : rainbow->_itemAccents)
        dimmed.push_back(accent->color);
    Select(WeldBallType::Rainbow);
    Tap("ShopUnlockButton");
    for (size_t i = 0; i < dimmed.size(); ++i) {
        const Engine::Vec4 full = rainbow->_itemAccents[i]->color;
        // The locked tint halves each colour channel, so the full value is twice the dimmed one:
        // 0.4 while locked becomes 0.8. Alpha is left out of the comparison.
        EXPECT_FLOAT_EQ(full.r, 2.0f * dimmed[i].r) << "accent " << i;
        EXPECT_FLOAT_EQ(full.g, 2.0f * dimmed[i].g) << "accent " << i;
        EXPECT_FLOAT_EQ(full.b, 2.0f * dimmed[i].b) << "accent " << i;
    }
}

TEST_F(ShopTest, UnlockingRubySavesTheWholeListEquipsItAndTheNextStartReadsItBack) {
    Select(WeldBallType::Ruby);
    EXPECT_EQ(ActionShown(), "reward");
    Tap("ShopUnlockButton");

    // The expected record has all eight skins in the default order with Bought true for Ruby
    // alone. The whole JSON is compared, so an extra member or a changed order fails as well.
    nlohmann::json expected = nlohmann::json::array();
    for (WeldBallType type : cListedSkins)
        expected.push_back({{"SkinType", static_cast<int>(type)}, {"Bought", type == WeldBallType::Ruby}});
    EXPECT_EQ(SavedRecord("SkinData"), (nlohmann::json{{"SkinDataList", expected}}));
    EXPECT_EQ(SavedSkin(), static_cast<int>(WeldBallType::Ruby));
    EXPECT_EQ(Service<Zalt::Core::WeldBallManager>()->_myType, WeldBallType::Ruby) << "the weld balls take it at once";
    EXPECT_EQ(ActionShown(), "unequip");
    ShopItemController* ruby = TileOf(WeldBallType::Ruby);
    EXPECT_TRUE(ruby->IsOpened());
    EXPECT_FALSE(ruby->_lockImage->ActiveSelf());
    // Counts on Ruby being the fourth item info, at index 3. That list has an order of its own,
    // unlike cListedSkins, where Ruby comes last, so a reordering in the content has to be
    // followed here.
    EXPECT_EQ(ruby->_itemImage->color.r, Panel().ShopPanelSkinItemInfos[3].Color.r) << "full colour";
    EXPECT_FALSE(Shop()->IsSkinBought(WeldBallType::Golden));

    // From here on the state can only come from the save. The ruby pointer belongs to the run
    // before, so the tile is looked up again below.
    Restart();
    ASSERT_TRUE(StepUntilPlaying());
    EXPECT_TRUE(Shop()->IsSkinBought(WeldBallType::Ruby));
    for (WeldBallType type : cListedSkins)
        EXPECT_EQ(Shop()->IsSkinBought(type), type == WeldBallType::Ruby) << WeldBallTypeName(type);
    EXPECT_EQ(Service<Zalt::Core::WeldBallManager>()->_myType, WeldBallType::Ruby);
    Select(WeldBallType::Ruby);
    EXPECT_EQ(ActionShown(), "unequip");
    EXPECT_FALSE(TileOf(WeldBallType::Ruby)->_lockImage->ActiveSelf());
}

TEST_F(ShopTest, TheActionButtonFollowsTheSelectedTile) {
    // The state is set through the manager, with no taps. SetWeldSkin comes last so that Gem is
    // the one worn, which leaves Golden unlocked but not worn.
    Shop()->UpdateSkinData(WeldBallType::Golden);
    Shop()->UpdateSkinData(WeldBallType::Gem);
    Shop()->SetWeldSkin(WeldBallType::Gem);
    OpenShop(); // refreshes the tiles from the record

    struct Case {
        WeldBallType tile;
        const char* action;
    };
    // One row for each state a tile can be in. The shop stays open through the loop, so every row
    // also checks that the previous tile gave up its outline and its showcase object.
    const Case cases[] = {
        {WeldBallType::Cobalt, "reward"}, // locked
        {WeldBallType::Golden, "equip"},  // unlocked, not worn
        {WeldBallType::Gem, "unequip"},   // worn
        {WeldBallType::Normal, "equip"},  // always unlocked, not worn now
    };
    for (const Case& c : cases) {
        Select(c.tile);
        const std::string name = WeldBallTypeName(c.tile);
        EXPECT_EQ(ActionShown(), c.action) << name;
        EXPECT_EQ(Skins()->GetSelectedItem(), TileOf(c.tile)) << name;
        EXPECT_EQ(ShowcaseShown(), std::set<WeldBallType>{c.tile}) << name << ": its showcase object only";
        for (ShopItemController* tile : Skins()->GetAllItems())
            EXPECT_EQ(tile->IsSelected(), tile->GetSkinType() == c.tile)
                << name << " selected; outline on " << WeldBallTypeName(tile->GetSkinType());
    }

    // The loop ended on the plain balls, so Golden has to be selected again: the equip button acts
    // on the selected tile.
    Select(WeldBallType::Golden);
    Tap("ShopEquipButton");
    EXPECT_EQ(SavedSkin(), static_cast<int>(WeldBallType::Golden));
    EXPECT_EQ(Service<Zalt::Core::WeldBallManager>()->_myType, WeldBallType::Golden);
    EXPECT_EQ(ActionShown(), "unequip");
    Select(WeldBallType::Gem);
    EXPECT_EQ(ActionShown(), "equip") << "Gem is no longer worn";
}

TEST_F(ShopTest, UnequippingGoesBackToThePlainBallsWhicheverTileIsSelected) {
    Shop()->UpdateSkinData(WeldBallType::Ruby);
    Shop()->UpdateSkinData(WeldBallType::Golden);
    struct Case {
        WeldBallType equipped, selected;
    };
    // The second pair is the telling one: Golden is worn while Ruby is selected, so an unequip
    // that looked at the selected tile would leave Golden on.
    const Case cases[] = {{WeldBallType::Ruby, WeldBallType::Ruby}, {WeldBallType::Golden, WeldBallType::Ruby}};
    for (const Case& c : cases) {
        Shop()->SetWeldSkin(c.equipped);
        Select(c.selected);
        // Called directly because the button cannot be tapped in the second case: a selected tile
        // that is unlocked but not worn shows "equip" instead.
        Skins()->UnEquipButton(); // the selected tile need not be the worn one
        EXPECT_EQ(SavedSkin(), 0) << WeldBallTypeName(c.equipped);
        EXPECT_EQ(Service<Zalt::Core::WeldBallManager>()->_myType, WeldBallType::Normal);
        // Ruby is selected in both cases and stays unlocked, so the action offered is to equip it
        // again.
        EXPECT_EQ(ActionShown(), "equip");
    }
    EXPECT_TRUE(Shop()->IsSkinBought(WeldBallType::Ruby)) << "unequipping keeps the unlock";
}

TEST_F(ShopTest, OnlyTheNineMaterialsCanBeEquipped) {
    // Cobalt is worn first so that a refused value can be told from a reset: the saved number must
    // stay Cobalt's and not fall back to 0.
    Shop()->SetWeldSkin(WeldBallType::Cobalt);
    // Empty is the number right after the last material, 12 lies further out and -1 lies below the
    // range, so both ends are tried.
    for (int value : {static_cast<int>(WeldBallType::Empty), 12, -1}) {
        // A new capture for each value, so that the error logged for one cannot satisfy the check
        // for the next.
        Engine::Log::Capture capture;
        Shop()->SetWeldSkin(static_cast<WeldBallType>(value));
        EXPECT_TRUE(capture.Contains("is not a weld-ball material", Engine::Log::Level::Error)) << value;
        EXPECT_EQ(SavedSkin(), static_cast<int>(WeldBallType::Cobalt)) << value;
        EXPECT_EQ(Service<Zalt::Core::WeldBallManager>()->_myType, WeldBallType::Cobalt) << value;
    }
}

TEST_F(ShopTest, WelderSkinsAreWrittenByNumberAndReadByIndex) {
    // Writing takes the welder's number, counted from 1, and reading takes an index, counted from
    // 0. Number 1 is read at index 0 and number 18 at index 17; mixing the two up hits the
    // neighbour.
    Shop()->UpdateWelderSkinData(1, WeldSkinType::Animal);
    EXPECT_EQ(Shop()->GetWelderSkinType(0), WeldSkinType::Animal) << "index 0 is welder number 1";
    EXPECT_EQ(Shop()->GetWelderSkinType(1), WeldSkinType::Standard);
    Shop()->UpdateWelderSkinData(18, WeldSkinType::Animal);

    struct Case {
        int index;
        WeldSkinType skin;
    };
    // Indexes -1 and 18 lie just outside the 18 welders and give Empty instead of failing. Index
    // 16 is welder 17, next to the changed one, and must still be Standard.
    const Case cases[] = {{-1, WeldSkinType::Empty},  {0, WeldSkinType::Animal}, {16, WeldSkinType::Standard},
                          {17, WeldSkinType::Animal}, {18, WeldSkinType::Empty}, {40, WeldSkinType::Empty}};
    for (const Case& c : cases)
        EXPECT_EQ(Shop()->GetWelderSkinType(c.index), c.skin) << "index " << c.index;

    const nlohmann::json saved = SavedRecord("WelderSkinData")["WelderSkinDataList"];
    ASSERT_EQ(saved.size(), 18u);
    // The saved entry carries the welder's number and not its index: entry 0 holds number 1. The
    // skins are saved as numbers, 2 for Animal and 1 for Standard.
    EXPECT_EQ(saved[0], (nlohmann::json{{"WelderType", 1}, {"WelderSkinType", 2}}));
    EXPECT_EQ(saved[1], (nlohmann::json{{"WelderType", 2}, {"WelderSkinType", 1}}));
    EXPECT_EQ(saved[17], (nlohmann::json{{"WelderType", 18}, {"WelderSkinType", 2}}));
    EXPECT_EQ(Data().GetValue<std::string>("SkinData"), "") << "the skin record is not touched";

    Engine::Log::Capture capture;
    // 19 is the first number past the end. It is refused with an error.
    Shop()->UpdateWelderSkinData(19, WeldSkinType::Animal);
    EXPECT_TRUE(capture.Contains("no welder number 19", Engine::Log::Level::Error));

    // Reads the record back from the save: both ends keep Animal, and index 5, which was not
    // written, is still Standard.
    Restart();
    ASSERT_TRUE(StepUntilPlaying());
    EXPECT_EQ(Shop()->GetWelderSkinType(0), WeldSkinType::Animal);
    EXPECT_EQ(Shop()->GetWelderSkinType(17), WeldSkinType::Animal);
    EXPECT_EQ(Shop()->GetWelderSkinType(5), WeldSkinType::Standard);
}

TEST_F(ShopTest, TabsOpenByTheirExactNameOnly) {
    OpenShop();
    struct Case {
        const char* text;
        ShopTab tab; // the tab open afterwards
    };
    // The rows run in order on one panel, and a refused name leaves the open tab as it was. So
    // "skin" in lower case is expected to stay on Welder, and the empty text and "Charms" on
    // Charm. Moving a row changes what the rows after it must expect.
    const Case cases[] = {{"Welder", ShopTab::Welder}, {"skin", ShopTab::Welder},  {"Charm", ShopTab::Charm},
                          {"", ShopTab::Charm},        {"Charms", ShopTab::Charm}, {"Skin", ShopTab::Skin}};
    for (const Case& c : cases) {
        Panel().OpenTab(c.text);
        EXPECT_EQ(Panel().GetOpenedTab(), c.tab) << '"' << c.text << '"';
        EXPECT_EQ(Panel()._skinTab->ActiveSelf(), c.tab == ShopTab::Skin) << c.text;
        EXPECT_EQ(Panel()._welderTab->ActiveSelf(), c.tab == ShopTab::Welder) << c.text;
        EXPECT_EQ(Panel()._charmTab->ActiveSelf(), c.tab == ShopTab::Charm) << c.text;
        for (const Zalt::Core::ShopTabButton* button : Panel()._tabButtons) {
            // A button holds its tab as text, so it is matched against the tab's name. The button
            // of the open tab must have its selected colour and the others their normal one.
            const bool open = button->shopTab == Zalt::Core::ShopTabName(c.tab);
            EXPECT_EQ(button->GetGameObject().GetComponent<Engine::Image>()->color,
                      open ? button->selectedColor : button->normalColor)
                << c.text << ": the button of " << button->shopTab;
        }
    }
    // The subtitle under the title says what the open tab holds.
    const struct {
        const char* button;
        const char* subtitle;
    } tabs[] = {{"WelderTabButton", "Skins for your welders"},
                {"CharmTabButton", "Charms for your runs"},
                {"SkinTabButton", "Skins for your weld balls"}};
    // The rows above ended on the skin tab, so each of these taps really changes the tab, and the
    // last one comes back to Skin.
    for (const auto& tab : tabs) {
        Tap(tab.button);
        ASSERT_NE(Panel()._subtitle, nullptr);
        EXPECT_EQ(Panel()._subtitle->text, tab.subtitle) << tab.button;
    }
    EXPECT_EQ(Panel().GetOpenedTab(), ShopTab::Skin);
}

TEST_F(ShopTest, OpeningCoversTheStartPanelAndClosingComesBackToIt) {
    ASSERT_TRUE(StartPanel()->IsPanelOpen());
    EXPECT_FALSE(Panel().IsPanelOpen());
    EXPECT_FALSE(Shop()->_shopCamera->ActiveSelf());

    OpenShop();
    Shop()->OpenShop(); // a second opening still comes back to the start panel
    EXPECT_TRUE(Panel().IsPanelOpen());
    EXPECT_FALSE(StartPanel()->IsPanelOpen()) << "the showcase view is drawn beneath every canvas";
    EXPECT_FALSE(Shop()->_shopButton->ActiveSelf());
    EXPECT_TRUE(Shop()->_shopCamera->ActiveSelf());
    EXPECT_EQ(Panel().GetOpenedTab(), ShopTab::Skin);
    EXPECT_EQ(Skins()->GetSelectedItem(), Skins()->GetAllItems().front()) << "the first tile is selected";

    // Leaves the skin tab before closing, so that the reset to Empty is seen from a tab other than
    // the one the shop opens on.
    Tap("WelderTabButton");
    Tap("ShopCloseButton");
    EXPECT_FALSE(Panel().IsPanelOpen());
    EXPECT_TRUE(StartPanel()->IsPanelOpen());
    EXPECT_TRUE(Shop()->_shopButton->ActiveSelf());
    EXPECT_FALSE(Shop()->_shopCamera->ActiveSelf());
    // Closing leaves no tab open, so it is the next opening that has to choose the skin tab.
    EXPECT_EQ(Panel().GetOpenedTab(), ShopTab::Empty);

    // Every opening starts over on the skin tab with the first tile selected.
    Select(WeldBallType::Pearl);
    Tap("ShopCloseButton");
    OpenShop();
    EXPECT_EQ(Panel().GetOpenedTab(), ShopTab::Skin);
    EXPECT_EQ(Skins()->GetSelectedItem(), Skins()->GetAllItems().front());
    EXPECT_FALSE(TileOf(WeldBallType::Pearl)->IsSelected());

    // The run starts from the start panel as before.
    Tap("ShopCloseButton");
    Tap("StartButton");
    EXPECT_FALSE(StartPanel()->IsPanelOpen());
}

TEST_F(ShopTest, TheTilesAndShowcaseCoverTheNineMaterialsInTheWeldBallColours) {
    for (WeldBallType type : cListedSkins)
        Shop()->UpdateSkinData(type); // every picture in full colour
    OpenShop();                       // fills the tiles
    std::set<WeldBallType> tiles, showcase;
    for (ShopItemController* tile : Skins()->GetAllItems())
        tiles.insert(tile->GetSkinType());
    for (const auto& item : Shop()->SkinShopPlatformItems)
        showcase.insert(item.WeldBallType);
    // Builds the full set from the enum, whose materials run from 0 up to but not including Empty.
    // A material added before Empty then fails here until it has a tile and a showcase object.
    std::set<WeldBallType> all;
    for (int i = 0; i < static_cast<int>(WeldBallType::Empty); ++i)
        all.insert(static_cast<WeldBallType>(i));
    EXPECT_EQ(tiles, all);
    EXPECT_EQ(showcase, all);

    using Colour = std::vector<float>;
    auto* balls = Service<Zalt::Core::WeldBallManager>();
    for (ShopItemController* tile : Skins()->GetAllItems()) {
        // Holds the red, green and blue of each picture on the tile, without alpha. The lookup
        // needs exactly equal floats, so it works only with the tiles in full colour; a locked
        // tile's halved colours would match no ball.
        std::set<Colour> onTile;
        for (const Engine::Image* image : tile->_itemAccents)
            onTile.insert({image->color.r, image->color.g, image->color.b});
        onTile.insert({tile->_itemImage->color.r, tile->_itemImage->color.g, tile->_itemImage->color.b});
        // A rainbow pool hands out balls of three colours: each must be on the tile.
        std::vector<Zalt::InGame::WeldBall*> taken;
        // Six balls are held at the same time. One put back straight away could be handed out
        // again, and the loop might then see a single colour of the three.
        for (int i = 0; i < 6; ++i) {
            Zalt::InGame::WeldBall* ball = balls->PoolFor(tile->GetSkinType())->GetFromPool();
            ASSERT_NE(ball, nullptr);
            const auto* mesh = ball->GetGameObject().GetComponentInChildren<Engine::MeshRenderer>(true);
            ASSERT_NE(mesh, nullptr);
            EXPECT_TRUE(onTile.count({mesh->color.r, mesh->color.g, mesh->color.b}))
                << WeldBallTypeName(tile->GetSkinType()) << ": a ball colour missing from the tile";
            taken.push_back(ball);
        }
        // The balls go back to the pool they came from after all six have been looked at, so the
        // pools are left as they were found.
        for (auto* ball : taken)
            balls->PoolFor(tile->GetSkinType())->PutToPool(ball);
    }
}

// Boots in the test itself, after changing the save or the content.
class ShopLaunchTest : public ShopTest {
protected:
    // Keeps ShopTest from booting, so each test must call Boot and wait for play itself. The
    // checks in Start are skipped too.
    void SetUp() override {}
};

TEST_F(ShopLaunchTest, ADamagedRecordFallsBackToTheDefaultsAndIsReplacedOnlyByTheNextChange) {
    // The records are written through the data store, which needs a running game. The restart
    // below is what makes the shop read them.
    Boot();
    ASSERT_TRUE(StepUntilPlaying());
    // Breaks off inside the list, so it cannot be parsed. The welder record below is valid JSON
    // but short, which is a different case: it is used as stored.
    Data().SetValue<std::string>("SkinData", "{\"SkinDataList\": [");
    // A welder record that lists one welder only.
    Data().SetValue<std::string>("WelderSkinData", R"({"WelderSkinDataList":[{"WelderType":4,"WelderSkinType":2}]})");

    // Capturing starts before the restart because the unreadable record is reported during
    // start-up.
    Engine::Log::Capture capture;
    Restart();
    ASSERT_TRUE(StepUntilPlaying());
    EXPECT_TRUE(capture.Contains("save key \"SkinData\" cannot be read", Engine::Log::Level::Error));
    EXPECT_EQ(Shop()->GetSkinData().SkinDataList.size(), cListedSkins.size());
    EXPECT_FALSE(Shop()->IsSkinBought(WeldBallType::Ruby));
    EXPECT_EQ(Data().GetValue<std::string>("SkinData"), "{\"SkinDataList\": [") << "kept until the next change";
    // The lookup goes by welder number and not by position. The single entry, number 4, stands
    // first in the list but is read at index 3, while index 0 asks for welder 1, finds no entry
    // and gives Empty.
    EXPECT_EQ(Shop()->GetWelderSkinType(3), WeldSkinType::Animal);
    EXPECT_EQ(Shop()->GetWelderSkinType(0), WeldSkinType::Empty) << "the stored record is taken as it is";

    // One change writes the whole list, so the damaged text is replaced by a full record of eight
    // skins with Pearl unlocked.
    Shop()->UpdateSkinData(WeldBallType::Pearl);
    EXPECT_EQ(SavedRecord("SkinData")["SkinDataList"].size(), cListedSkins.size());
    EXPECT_TRUE(Shop()->IsSkinBought(WeldBallType::Pearl));
}

TEST_F(ShopLaunchTest, MoreTilesThanItemInfosLeavesTheExtraTilesEmptyWithAnError) {
    UseContentCopy();
    EditContent("props/Shop.json", [](nlohmann::json& shop) {
        // Reaches the panel by its position in the content file. The check of the type below stops
        // the edit if the children or components have moved, before anything is erased from the
        // wrong object.
        nlohmann::json& panel = shop["children"][0]["children"][0]["components"][2];
        ASSERT_EQ(panel["type"], "ShopPanel");
        // Dropping the last info leaves 8 for 9 tiles, the two numbers expected in the error text.
        panel["ShopPanelSkinItemInfos"].erase(panel["ShopPanelSkinItemInfos"].size() - 1);
    });
    Boot();
    ASSERT_TRUE(StepUntilPlaying());
    // The mismatch is reported when the shop fills its tiles on opening, so capturing here, after
    // the boot, is early enough.
    Engine::Log::Capture capture;
    OpenShop();
    EXPECT_TRUE(capture.Contains("9 skin tiles (SkinPanel.ShopItemControllers) but only 8", Engine::Log::Level::Error));
    // The infos run out at the ninth tile, so the last one has no object to show, while the first
    // is still filled and selected.
    const ShopItemController* last = Skins()->GetAllItems().back();
    EXPECT_EQ(last->GetShowObj(), nullptr) << "never filled";
    EXPECT_EQ(Skins()->GetSelectedItem(), Skins()->GetAllItems().front());
    // Drops the error of the first opening, so the count below covers the second opening alone.
    capture.Clear();
    Tap("ShopCloseButton");
    OpenShop();
    EXPECT_EQ(capture.Count(Engine::Log::Level::Error), 0u) << "reported once";
}

TEST_F(ShopLaunchTest, RecordsRoundTripThroughTheirJsonAndTheDefaultsAreNotSaved) {
    Boot();
    ASSERT_TRUE(StepUntilPlaying());
    const std::string text = Shop()->CreateSkinData();
    EXPECT_EQ(text, ShopManager::GetStr(Shop()->GetSkinData()));
    // Reading the text into a record and writing it out again must give the same text, so no
    // member is lost or renamed on the way in either direction.
    EXPECT_EQ(ShopManager::GetStr(ShopManager::GetObject<Zalt::Core::SkinData>(text)), text);
    const std::string welders = Shop()->CreateWelderSkinData();
    EXPECT_EQ(ShopManager::GetObject<Zalt::Core::WelderSkinData>(welders).WelderSkinDataList.size(), 18u);
    // Checked after both default records were created: creating them returns text but writes
    // nothing under the save keys.
    EXPECT_EQ(Data().GetValue<std::string>("SkinData"), "");
    EXPECT_EQ(Data().GetValue<std::string>("WelderSkinData"), "");
}

} // namespace
