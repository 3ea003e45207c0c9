// The key-state table read from and written to a real X server: which codes a
// held key sets, the lock toggles, and which held keys a new table releases.

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CancelWatch.h"
#include "Injector.h"
#include "ServerKeyState.h"
#include "ServerLink.h"
#include "TickClock.h"
#include "support/TestClient.h"
#include "xlib/ErrorTrap.h"

namespace olvane::x11 {
namespace {

class ServerKeyStateTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(link_, nullptr);
        cancel_ = std::make_unique<CancelWatch>(*link_);
        injector_ = std::make_unique<Injector>(*link_, *cancel_, [] {});
        keys_ = std::make_unique<ServerKeyState>(*link_, *injector_);
    }
    void TearDown() override { ReleaseHeld(); }
    void ReleaseHeld() {
        for (const unsigned long keysym : held_) {
            client_.Key(keysym, false);
        }
        held_.clear();
        client_.Sync();
    }
    void Hold(const std::vector<unsigned long>& keysyms) {
        for (const unsigned long keysym : keysyms) {
            client_.Key(keysym, true);
            held_.push_back(keysym);
        }
        client_.Sync();
    }
    // As TestClient::KeysDown has them: in keycode order.
    std::string Keycodes(const std::vector<unsigned long>& keysyms) {
        std::set<unsigned> keycodes;
        for (const unsigned long keysym : keysyms) {
            keycodes.insert(client_.Keycode(keysym));
        }
        std::string text;
        for (const unsigned keycode : keycodes) {
            text += (text.empty() ? "" : " ") + std::to_string(keycode);
        }
        return text;
    }

    ErrorTrap trap_;
    TickClock clock_;
    std::unique_ptr<ServerLink> link_ = ServerLink::Connect(clock_);
    std::unique_ptr<CancelWatch> cancel_;
    std::unique_ptr<Injector> injector_;
    std::unique_ptr<ServerKeyState> keys_;
    test::TestClient client_;
    std::vector<unsigned long> held_;
};

struct HeldCase {
    const char* name;
    std::vector<unsigned long> keysyms;
    std::vector<std::uint8_t> down;
    std::vector<std::uint8_t> up;
};

TEST_F(ServerKeyStateTest, HeldKeysAreDownByGenericAndSidedCode) {
    const std::vector<HeldCase> cases = {
        {"left Shift", {XK_Shift_L}, {0x10, 0xA0}, {0xA1, 0x11}},
        {"right Control", {XK_Control_R}, {0x11, 0xA3}, {0xA2, 0x10}},
        {"a letter with left Alt", {XK_a, XK_Alt_L}, {'A', 0x12, 0xA4}, {0xA5, 'B'}},
        {"nothing", {}, {}, {0x10, 0x11, 0x12, 'A'}},
    };
    for (const HeldCase& row : cases) {
        SCOPED_TRACE(row.name);
        Hold(row.keysyms);
        std::uint8_t table[256];
        std::fill(std::begin(table), std::end(table), std::uint8_t{0xFF});  // all overwritten
        keys_->Read(table);
        for (const std::uint8_t vk : row.down) {
            EXPECT_EQ(table[vk], 0x80) << "vk " << int{vk};
            EXPECT_EQ(keys_->Of(vk), static_cast<std::int16_t>(0x8000)) << "vk " << int{vk};
        }
        for (const std::uint8_t vk : row.up) {
            EXPECT_EQ(table[vk], 0) << "vk " << int{vk};
            EXPECT_EQ(keys_->Of(vk), 0) << "vk " << int{vk};
        }
        EXPECT_EQ(table[0], 0);
        ReleaseHeld();
    }
    EXPECT_EQ(keys_->Of(-1), 0);
    EXPECT_EQ(keys_->Of(256), 0);
}

TEST_F(ServerKeyStateTest, LocksReadAsToggledNotDown) {
    for (const auto& [keysym, vk] : {std::pair{XK_Caps_Lock, 0x14}, std::pair{XK_Num_Lock, 0x90}}) {
        SCOPED_TRACE(vk);
        client_.Tap(keysym);
        client_.Sync();
        std::uint8_t table[256] = {};
        keys_->Read(table);
        EXPECT_EQ(table[vk], 0x01);
        EXPECT_EQ(keys_->Of(vk), 1);
        client_.Tap(keysym);  // off again for whatever runs next on this server
        client_.Sync();
        keys_->Read(table);
        EXPECT_EQ(table[vk], 0x00);
    }
}

TEST_F(ServerKeyStateTest, ReplacingReleasesTheKeysTheTableLetsGo) {
    Hold({XK_a, XK_Shift_L, XK_Shift_R, XK_Control_L, XK_Alt_L});
    std::uint8_t table[256] = {};
    keys_->Read(table);
    table['A'] = 0;
    table[0xA0] = 0;  // left Shift: the generic code, still down for right Shift, does not keep it
    table[0x12] = 0;  // left Alt: its sided code alone does not keep it either
    keys_->Replace(table);
    XSync(link_->Get(), False);
    EXPECT_EQ(client_.KeysDown(), Keycodes({XK_Shift_R, XK_Control_L}));
}

}  // namespace
}  // namespace olvane::x11
