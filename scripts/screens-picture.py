#!/usr/bin/env python3
"""Makes the README's picture of every screen: the screenshots the screen tests check for
readability, shrunk and set side by side in rows, in one small PNG.

    python3 scripts/screens-picture.py [SHOTS_DIR] [OUT_PNG]

SHOTS_DIR defaults to the folder the screen tests run in (build/test/tests), where each
test leaves its screenshots, and the road's steps are taken from the new player's walk
beside it; OUT_PNG defaults to doc/screens.png. Run the screen tests first
(`ctest -L screen` in build/test). Only the standard library is used.
"""
import importlib.util
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_SHOTS = os.path.join(ROOT, "build/test/tests")
DEFAULT_OUT = os.path.join(ROOT, "doc/screens.png")
ROAD = "screen/road/NewPlayerFromTheUpdateToTheFirstCampaignFightAndBack"
# The road's steps first, then one main state of every screen test, in the hub's order.
SCREENS = ["road:update", "road:login", "road:role_creation", "road:story", "road:hero_choice", "road:hub",
           "road:campaign", "road:campaign_fight", "road:fight_result",
           "email-login.png", "announcements.png", "training_hub.png", "team_screen.png", "picker_browse.png",
           "hero_scene_inherit.png", "hero_scene_refine.png", "refinement.png", "awakening.png",
           "transfer_chosen.png", "item_detail_item.png", "item_detail_hero.png", "zhuangbei_sell.png",
           "skill_upgrade_fed.png", "wugong_list.png", "koujue_overview.png", "experience_book.png",
           "experience_won.png", "market_recruit.png", "market_items.png", "market_packages.png",
           "recharge_hub_list.png", "arena_ladder.png", "weijiao_main.png", "weijiao_rank.png",
           "weijiao_rules.png", "weijiao_exchange.png", "renown_scene.png", "renown_list.png",
           "enchou.png", "xiaoxi.png", "settings_page.png", "bag.png", "handbook.png", "catalogue.png",
           "fight_entry.png", "formation.png", "recharge_list.png", "share_reward.png", "crusade_page.png",
           "crusade_ranking.png", "other_heroes.png", "recharge_vip.png", "select_role.png", "create_name.png",
           "hero_card.png"]
COLUMNS = 10
SHRINK = 6
# Colours kept to five bits a channel: the picture stays small and the screens as readable.
LEVEL_MASK = 0xF8
GAP = 4
BACKGROUND = (32, 32, 32)


def road_picture():
    spec = importlib.util.spec_from_file_location("road_picture", os.path.join(ROOT, "scripts/road-picture.py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    module.SHRINK = SHRINK
    return module


def coarse(tile):
    width, height, rows = tile
    return width, height, [bytes(value & LEVEL_MASK for value in row) for row in rows]


def screenshot_path(folder, screen):
    if not screen.startswith("road:"):
        return os.path.join(folder, screen)
    step = screen[len("road:"):]
    walk = os.path.join(folder, ROAD)
    for name in sorted(os.listdir(walk)):
        if name.endswith(".png") and name.split("-", 1)[-1][:-4] == step:
            return os.path.join(walk, name)
    raise SystemExit("no screenshot of the road's step '%s' in %s: run the screen tests first" % (step, walk))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_SHOTS
    out = sys.argv[2] if len(sys.argv) > 2 else DEFAULT_OUT
    pictures = road_picture()
    paths = [screenshot_path(folder, screen) for screen in SCREENS]
    missing = [path for path in paths if not os.path.exists(path)]
    if missing:
        raise SystemExit("missing screenshots (run the screen tests first): " + ", ".join(missing))
    tiles = [coarse(pictures.shrink(*pictures.read_png(path))) for path in paths]
    tile_width = max(tile[0] for tile in tiles)
    tile_height = max(tile[1] for tile in tiles)
    rows_count = (len(tiles) + COLUMNS - 1) // COLUMNS
    width = COLUMNS * tile_width + GAP * (COLUMNS - 1)
    height = rows_count * tile_height + GAP * (rows_count - 1)
    rows = [bytearray(bytes(BACKGROUND) * width) for _ in range(height)]
    for index, (w, h, tile_rows) in enumerate(tiles):
        left = (index % COLUMNS) * (tile_width + GAP)
        top = (index // COLUMNS) * (tile_height + GAP)
        for y in range(h):
            rows[top + y][left * 3:(left + w) * 3] = tile_rows[y]
    pictures.write_png(out, width, height, rows)
    print("%s: %d x %d, %d bytes" % (out, width, height, os.path.getsize(out)))


if __name__ == "__main__":
    main()
