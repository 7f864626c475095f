// The two game fonts have a glyph for every character the game shows: its Japanese texts, the
// names players may type (printable ASCII), the credits and the licence texts.
#include <gtest/gtest.h>

#include <string>

#include "engine/context.h"
#include "engine/loader.h"
#include "engine/text.h"
#include "engine/utf8.h"
#include "play/constants.h"

namespace {

const char* const GAME_TEXTS[] = {
    // screens and panels
    "画面をクリックしてください", "ゲームモードを選択してください", "普通のブロック崩しです。",
    "プレイを邪魔する「いじわるアイテム」が登場します。", "続きをプレイするデータを選択してください",
    " - ステージ ", " クリア ", "[いじわるモード]", "[ノーマルモード]", "～ 最終ステージ ～",
    "STAGE 20　クリア!!", "クリアタイム： ", "　合計タイム： ",
    "全ステージクリアしたのでゲームデータは削除されます", "ゲームデータを保存しました",
    "ゲームデータが保存できませんでした", "GAME OVER", "全ステージクリア達成!!", "攻略タイム： ",
    "名前を入力して [Enter] キーを押してください", "※ 15 文字以内で入力してください",
    "※ 日本語は入力できません", "※ 何か入力してください", "1 位にランクインしました!!", "ランキング",
    "ノーマルモード", "いじわるモード", "< データがありません >", "<1>　ステージ 20 クリア - 01:02:03　",
    "< STAGE 20 >", "タイム： 00:00:00", "残りのボール： -1", "<右クリック>： 一時停止",
    "<左クリック>： ボールを射出", "<右クリック>： 一時停止 / 解除", "[↑] [↓] [←] [→]： 視点の移動",
    "[<] [>]： 視点のズーム変更", "[Ctrl] + [1]～[9]： 視点の登録", "[1]～[9]： 登録された視点で表示",
    "[0]： 視点を元に戻す", "[Space]： タイトル画面に戻る", "[ESC]： アプリを終了", "一時停止中",
    "パドルの色　[0]", "パドルの透明度　[+0]", "マウスの感度（縦）[-20]", "マウスの感度（横）[+30]",
    "BGM の音量　[100]", "BGM・効果音の音量　[100]", "※ このパネル上にマウスポインタがあるときは、",
    "ボールは射出されません。", "Version 1.0.3.0",
    // credits
    "BGM: 『", "』", "「", "」より", "システム41", "ワンポイント33", "ジングル02", "栄光のファンファーレ",
    "少し長めのファンファーレ", "サイバー15", "ハウス1", "ドラムンベース1", "トランス1",
    "Battle#1 死霊達の誘う声", "覇道", "デジロック1", "オーケストラ11", "魔王魂", "DOVA-SYNDROME",
    "Springin'", "MusMus"};

std::shared_ptr<engine::Font> load_font(const char* path) {
  const auto context = engine::EngineContext::create();
  std::string bytes;
  const std::string full = context->resolve_data_path(path);
  EXPECT_FALSE(full.empty()) << path;
  EXPECT_TRUE(engine::read_file_bytes(full, bytes)) << path;
  auto font = engine::Font::from_bytes(context->fonts(), bytes, path);
  EXPECT_TRUE(font) << path;
  return font;
}

// Characters of `text` that `font` lacks, as UTF-8 (line breaks don't need a glyph).
std::string missing(const engine::Font& font, const std::string& text) {
  std::u32string absent;
  for (char32_t c : engine::utf8_to_u32(text))
    if (c != U'\n' && c != U'\r' && !font.has_glyph(c) && absent.find(c) == std::u32string::npos) absent += c;
  return engine::u32_to_utf8(absent);
}

}  // namespace

TEST(AssetFonts, BothFontsCoverEveryTextOfTheGame) {
  std::string ascii;
  for (char c = ' '; c <= '~'; ++c) ascii += c;  // what a player can type as a name
  for (const char* path : {"Koruri-20210720/Koruri-Regular.ttf", "Koruri-20210720/Koruri-Bold.ttf"}) {
    const auto font = load_font(path);
    if (!font) continue;
    EXPECT_EQ(missing(*font, ascii), "") << path;
    EXPECT_EQ(missing(*font, std::string(constants::PRODUCT_NAME) + constants::COPYRIGHT), "") << path;
    for (const char* text : GAME_TEXTS) EXPECT_EQ(missing(*font, text), "") << path << ": " << text;
  }
}

TEST(AssetFonts, RegularFontCoversTheLicenceTexts) {
  const auto context = engine::EngineContext::create();
  // The version screen shows both files in the default (regular) font.
  const auto font = load_font("Koruri-20210720/Koruri-Regular.ttf");
  ASSERT_TRUE(font);
  for (const char* path : {"LICENSE.TXT", "APACHE_LICENSE.TXT"}) {
    std::string text;
    ASSERT_TRUE(engine::read_file_bytes(context->resolve_data_path(path), text)) << path;
    EXPECT_TRUE(engine::is_valid_utf8(text)) << path;
    EXPECT_EQ(missing(*font, text), "") << path;
  }
}
