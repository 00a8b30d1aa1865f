#!/usr/bin/env python3
"""The screen tour: drives varnox-play to every screen and popup of the game, writes one PNG of
each and contact sheets that tile them.

    tools/screens/screens.py [--build build/release] [--out DIR] [--only TEXT] [--jobs 2]
                             [--readme docs/screenshots]

Each stop starts the game on its own data folder, most of them on a save prepared by
`varnox-screens save`, and reaches its screens by tapping buttons by name, as a player would. The
same build, seed and clock give the same pictures. Pictures go to OUT/<size>/<stop>-<screen>.png,
sheets to OUT/sheets/; a stop that cannot reach a screen says so and the tour ends with status 1.
"""
import argparse
import concurrent.futures
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SIZES = ["1280x640", "1280x720", "1024x768"]
MAIN = SIZES            # the main screens are taken at every size
ONLY_FIRST = SIZES[:1]  # the rest at the game's own size


class Unreached(Exception):
    """A screen the tour could not get to."""


class Game:
    """One varnox-play process: a command per line, one JSON answer per command."""

    def __init__(self, build, data_dir, size, seed=7, extra=()):
        self.log = open(data_dir.parent / (data_dir.name + ".log"), "w")
        self.process = subprocess.Popen(
            [str(build / "bin" / "varnox-play"), "--data-dir", str(data_dir), "--window", size,
             "--seed", str(seed), *extra],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.log, text=True)
        self.faults = []
        self.width, self.height = (int(side) for side in size.split("x"))

    def send(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            raise Unreached(f"the game ended during '{command}'")
        answer = json.loads(line)
        self.faults += [f"{command}: {fault}" for fault in answer.get("faults", [])]
        return answer

    def do(self, command):
        answer = self.send(command)
        if not answer["ok"]:
            raise Unreached(f"'{command}': {answer.get('error')}")
        return answer

    def look(self):
        return self.do("look")

    def step(self, seconds):
        self.do(f"step {seconds}")

    def close(self):
        try:
            self.send("quit")
        except (Unreached, BrokenPipeError, OSError):
            pass
        try:
            self.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.process.kill()
        self.log.close()

    # What a look shows.
    @staticmethod
    def reachable(look, name):
        return any(b["name"] == name and b["reachable"] for b in look["buttons"])

    @staticmethod
    def names(look, prefix):
        return sorted({b["name"] for b in look["buttons"] if b["reachable"] and b["name"].startswith(prefix)})

    @staticmethod
    def bubble(look):
        return next((label["text"] for label in look["labels"] if "/Tutorial/TextBox/" in label["path"]), "")

    def until(self, done, seconds=30, step=0.25, what="the screen"):
        waited = 0.0
        while True:
            look = self.look()
            if done(look):
                return look
            if waited >= seconds:
                raise Unreached(f"{what} did not come within {seconds} s; open: {look['open']}")
            self.step(step)
            waited += step

    def tap(self, name, seconds=30):
        self.until(lambda look: self.reachable(look, name), seconds, what=f"button '{name}'")
        self.do(f"tap {name}")

    def opened(self, window, seconds=30):
        return self.until(lambda look: window in look["open"], seconds, what=f"window '{window}'")

    def closed(self, window, seconds=30):
        return self.until(lambda look: window not in look["open"], seconds, what=f"'{window}' to close")

    def home(self, seconds=60):
        """Waits for the home screen at rest: the play button reachable, no tutorial talking."""
        return self.until(lambda look: self.reachable(look, "battle_play") and not self.bubble(look),
                          seconds, what="the home screen")

    def battle(self, seconds=60):
        return self.until(lambda look: self.reachable(look, "battleHud_pause"), seconds, what="the battle")

    def pan_to_the_front(self):
        """Drags the lane leftwards, as a player looks from the camp towards the fighting."""
        y = self.height * 45 // 100
        self.do(f"drag {self.width * 8 // 10} {y} {self.width * 3 // 10} {y}")
        self.step(0.2)

    def send_troops(self, look):
        for name in self.names(look, "battleHud_troop"):
            self.send(f"tap {name}")

    def fight(self, done, seconds=240, general=True):
        """Sends every ready troop (and the general) until `done(look)`."""
        waited = 0.0
        while True:
            look = self.look()
            if done(look):
                return look
            if waited > seconds:
                raise Unreached(f"the battle did not end within {seconds} s; open: {look['open']}")
            self.send_troops(look)
            if general and self.reachable(look, "battleHud_general"):
                self.send("tap battleHud_general")
            self.step(0.5)
            waited += 0.5


class Stop:
    """A stop of the tour: a save to start from, and what is done and taken there."""

    def __init__(self, name, save, play, sizes=ONLY_FIRST, seed=7, extra=()):
        self.name, self.save, self.play, self.sizes, self.seed, self.extra = name, save, play, sizes, seed, extra


def veteran(*options, **values):
    """`varnox-screens save` options of a player past the first run."""
    args = ["--veteran", *options]
    for key, value in values.items():
        args += ["--" + key.replace("_", "-"), str(value)]
    return args


RICH = dict(coins=20000, gems=500, cups=300, energy=200)


def first_run(game, shot):
    game.step(0.05)
    shot("loading")
    look = game.until(lambda look: game.reachable(look, "intro_skip"), 60, what="the intro")
    game.step(1)
    shot("intro-1", sizes=MAIN)
    for page in range(2, 12):
        look = game.look()
        if not game.reachable(look, "intro_next"):
            break
        game.do("tap intro_next")
        game.step(1.2)
        look = game.look()
        if not game.reachable(look, "intro_skip"):
            break
        shot(f"intro-{page}")
    if game.reachable(game.look(), "intro_skip"):
        game.do("tap intro_skip")
    game.opened("PrivacyPolicy", 30)
    game.step(1)
    shot("privacy", sizes=MAIN)


def follow(game, done, shot, prefix="bubble", most=40, turns=1500):
    """Plays as a player who does what the tutorial asks, sends every troop in a battle and closes
    a battle's end, until `done(look)`; one picture of each new speech bubble. Answers the texts."""
    said = []
    for _ in range(turns):
        look = game.look()
        text = game.bubble(look)
        if text and (not said or said[-1] != text):
            said.append(text)
            game.step(0.6)  # the bubble's entrance
            if len(said) <= most:
                shot(f"{prefix}-{len(said):02d}")
            look = game.look()
        if done(look):
            return said
        reachable = {b["name"] for b in look["buttons"] if b["reachable"]}
        if "intro_skip" in reachable or "privacy_agree" in reachable:
            game.do("tap intro_skip" if "intro_skip" in reachable else "tap privacy_agree")
        elif "tutorial_nextStep" in reachable:
            game.do("tap tutorial_nextStep")
        elif text and len(reachable) == 1:
            game.do(f"tap {reachable.pop()}")
        elif "battleHud_pause" in reachable:
            game.send_troops(look)
        elif "outcome_close" in reachable or "chapterCompleted_close" in reachable:
            game.do("tap outcome_close" if "outcome_close" in reachable else "tap chapterCompleted_close")
        elif not text and "battle_play" in reachable:
            game.do("tap battle_play")
        game.step(0.3)
    raise Unreached(f"the tutorial never got there; it said {said}")


def completed(game, tutorial):
    record = game.do("record")["record"]
    return bool(record) and tutorial in ((record.get("TutorialData") or {}).get("Completed") or [])


def tutorial_bubbles(game, shot):
    """A new player's first tutorials, Tilly's and the Baron's bubbles: the first battle, the
    first summon, the new troop put into the deck and its first upgrade."""
    follow(game, lambda look: completed(game, "tutorial_upgrade_troops"), shot, turns=4000)


def road_tutorial(game, shot):
    game.home()
    game.tap("footer_base")
    game.tap("base_achievementRoad")
    follow(game, lambda look: completed(game, "tutorial_achievement_road"), shot, "road-bubble")


def menus(game, shot):
    game.home()
    game.step(1)
    shot("home", sizes=MAIN)
    game.tap("home_map")
    game.opened("Map")
    game.step(1)
    shot("chapter-map", sizes=MAIN)
    game.tap("map_close")
    game.home()
    game.tap("hud_menu")
    game.opened("Settings")
    game.step(0.8)
    shot("settings", sizes=MAIN)
    game.tap("settings_privacy")
    popup(game)
    shot("consent")
    close_any(game)
    if not game.reachable(game.look(), "settings_support"):
        game.tap("hud_menu")
    game.tap("settings_support")
    popup(game)
    shot("support")
    game.tap("support_message")
    game.do("type The map does not scroll on my tablet.")
    game.step(0.3)
    shot("support-typed")
    while closing(game.look()):
        close_any(game)
    game.home()
    game.do("key F9")
    game.opened("AvatarChange")
    game.step(0.8)
    shot("avatar")


def closing(look):
    return [b["name"] for b in look["buttons"] if b["reachable"] and b["name"].endswith("_close")]


def popup(game, seconds=30):
    """Waits for a popup: a reachable closing button."""
    game.until(lambda look: bool(closing(look)), seconds, what="a popup")
    game.step(0.8)


def close_any(game):
    """Closes the top popup by its closing button."""
    look = game.until(lambda look: bool(closing(look)), 30, what="a closing button")
    game.do(f"tap {closing(look)[-1]}")
    game.step(0.6)


def section(game, shot, footer, window, name):
    """Opens a footer section from the home screen and takes it at every size."""
    game.home()
    game.tap(footer)
    game.opened(window)
    game.step(1)
    shot(name, sizes=MAIN)


def each_tab(game, shot, buttons, prefix, name, wait=0.6):
    """Taps each button in turn and takes what it shows."""
    for button in buttons:
        game.tap(button)
        game.step(wait)
        shot(button.replace(prefix, name).replace("_", "-"))


def troops(game, shot):
    section(game, shot, "footer_troops", "Troops", "troops")
    each_tab(game, shot, ("troops_filter_troops", "troops_filter_heroes", "troops_filter_all"), "troops_", "")
    each_tab(game, shot, ("troops_deck_2", "troops_deck_3", "troops_deck_1"), "troops_", "")
    game.tap("troop_section_selected_deck_unit_1")
    game.step(0.6)
    shot("troop-picked")
    game.tap("troop_section_selected_deck_unit_top_1")
    game.opened("UnitInfo")
    game.step(0.8)
    shot("unit-card-troop", sizes=MAIN)
    close_any(game)
    game.tap("troop_section_available_troop_7")
    game.step(0.6)
    shot("troop-picked-spare")


def base(game, shot):
    section(game, shot, "footer_base", "Base", "base")
    for building, name in (("base_researchHouse", "research"), ("base_heroTower", "unit-card-hero"),
                           ("base_garage", "garage"), ("base_achievementRoad", "achievement-road")):
        game.tap(building)
        popup(game)
        shot(name, sizes=MAIN if name == "unit-card-hero" else ONLY_FIRST)
        close_any(game)
    game.tap("base_summonPortal")
    game.until(lambda look: game.reachable(look, "summon_regular"), 30, what="the summon portal")
    game.step(0.8)
    shot("summon-stage", sizes=MAIN)
    game.do("tap summon_regular")
    for moment in (0.5, 1, 1.5, 3):
        game.step(moment)
        shot(f"summon-reveal-{moment:g}")


def road(game, shot):
    game.home()
    game.tap("footer_base")
    game.tap("base_achievementRoad")
    game.opened("AchievementRoad")
    game.step(1)
    look = game.look()
    claims = game.names(look, "achievementRoad_claim_")
    shot("achievement-road", sizes=MAIN)
    if not claims:
        raise Unreached("no reward to claim on the road")
    game.do(f"tap {claims[0]}")
    game.step(0.8)
    shot("achievement-reward")


def shop(game, shot):
    section(game, shot, "footer_shop", "Shop", "shop")
    each_tab(game, shot, ("shop_tab_gems", "shop_tab_ammo", "shop_tab_resources"), "shop_tab_", "shop-", 1)
    game.tap("shop_tab_coins")
    game.step(1)
    game.tap("shop_coins_1")
    game.step(0.8)
    shot("purchase")
    look = game.look()
    buy = [b["name"] for b in look["buttons"] if b["reachable"] and "buy" in b["name"].lower()
           or b["name"].startswith("purchase") and not b["name"].endswith("_close")]
    if buy:
        game.do(f"tap {buy[0]}")
        game.step(1.5)
        shot("purchase-done")


def poor(game, shot):
    """A player with no energy and no coins meets the two shortage popups."""
    game.home()
    game.tap("battle_play")
    game.step(1)
    shot("out-of-energy", sizes=MAIN)
    close_any(game)
    game.home()
    game.tap("footer_base")
    game.tap("base_researchHouse")
    game.step(1)
    game.tap("research_upgrade")
    game.step(1)
    shot("out-of-coins")


def battle(game, shot):
    start_battle(game)
    game.step(0.5)
    shot("battle-start", sizes=MAIN)
    for _ in range(24):
        game.send_troops(game.look())
        game.step(0.5)
    game.pan_to_the_front()
    shot("battle-mid", sizes=MAIN)
    for _ in range(60):
        game.do("tap battleHud_general")
        game.step(0.1)
        if not any("cooldown" in label["text"] for label in game.look()["labels"]):
            break
        for _ in range(4):
            game.send_troops(game.look())
            game.step(0.5)
    else:
        raise Unreached("the general's ability never came")
    game.step(0.4)
    shot("battle-ability", sizes=MAIN)
    game.step(0.7)
    shot("battle-ability-later")
    game.do("tap battleHud_pause")
    game.until(lambda look: game.reachable(look, "pause_resume"), 10, what="the pause")
    game.step(0.3)
    shot("pause")
    game.do("tap pause_resume")
    game.fight(lambda look: game.reachable(look, "outcome_close"))
    game.step(1.5)
    shot("battle-won", sizes=MAIN)


def start_battle(game):
    game.home()
    game.tap("battle_play")
    return game.battle()


def lose(game, shot):
    """A weak army at a strong fort that sends nothing: the robots win."""
    start_battle(game)
    game.until(lambda look: game.reachable(look, "outcome_close"), 600, 5, "the robots' win")
    game.step(1.5)
    shot("battle-lost", sizes=MAIN)


def chapter_end(game, shot):
    start_battle(game)
    game.step(1)
    shot("boss-start")
    game.fight(lambda look: game.reachable(look, "outcome_close"), 300)
    game.step(1.5)
    shot("boss-won")
    game.do("tap outcome_close")
    game.until(lambda look: game.reachable(look, "chapterCompleted_close"), 60, what="the chapter's end")
    game.step(1.5)
    shot("chapter-completed", sizes=MAIN)


def arena(game, shot):
    """A lost third boss suggests the arena, whose tutorial asks for a name and starts a battle."""
    start_battle(game)
    game.do("tap battleHud_pause")
    game.tap("pause_giveUp")
    follow(game, lambda look: "NameChange" in look["open"], shot, "arena-bubble")
    game.step(0.8)
    shot("name-popup", sizes=MAIN)
    if game.reachable(game.look(), "nameChange_type"):
        game.do("tap nameChange_type")
        game.step(0.4)
    game.tap("nameChange_input")
    game.do("type Captain Acorn")
    game.step(0.3)
    shot("name-typed")
    game.tap("nameChange_accept")
    look = game.until(lambda look: game.reachable(look, "battleHud_pause") or game.reachable(look, "battle_arena"),
                      60, what="the arena")
    if not game.reachable(look, "battleHud_pause"):
        game.do("tap battle_arena")
        game.battle()
    game.step(1)
    shot("arena-start")
    for _ in range(24):
        game.send_troops(game.look())
        game.step(0.5)
    game.pan_to_the_front()
    shot("arena-mid", sizes=MAIN)


STOPS = [
    Stop("first", None, first_run, sizes=MAIN),
    Stop("tutorial", None, tutorial_bubbles),
    Stop("menus", veteran(chapter=1, level=5, total_level=5, upgrade=5, deck=4, owned=8, **RICH), menus, sizes=MAIN),
    Stop("troops", veteran(chapter=2, level=3, total_level=13, upgrade=6, deck=6, owned=12, generals=3, **RICH),
         troops, sizes=MAIN),
    Stop("base", veteran(chapter=3, level=3, total_level=23, upgrade=6, deck=4, owned=8, summons=3, **RICH),
         base, sizes=MAIN),
    Stop("road-tutorial", veteran("--open", "tutorial_achievement_road", chapter=3, level=6, total_level=25,
                                  upgrade=5, deck=3, owned=3, **RICH), road_tutorial),
    Stop("road", veteran(chapter=3, level=6, total_level=25, upgrade=5, deck=4, owned=8, **RICH), road, sizes=MAIN),
    Stop("shop", veteran(chapter=1, level=5, total_level=5, upgrade=5, deck=4, owned=8, **RICH), shop, sizes=MAIN),
    Stop("poor", veteran(chapter=3, level=3, total_level=23, upgrade=5, deck=4, owned=8, energy=0, coins=0),
         poor, sizes=MAIN),
    Stop("battle", veteran(chapter=1, level=7, total_level=7, upgrade=4, deck=6, owned=6, **RICH), battle,
         sizes=MAIN),
    Stop("lose", veteran(chapter=3, level=8, total_level=28, upgrade=1, deck=1, owned=1, **RICH), lose, sizes=MAIN),
    Stop("chapter", veteran(chapter=1, level=9, total_level=9, upgrade=12, deck=6, owned=6, **RICH), chapter_end,
         sizes=MAIN),
    Stop("arena", veteran("--open", "tutorial_arena_suggestion,tutorial_arena", chapter=3, level=10, total_level=29,
                          upgrade=1, deck=3, owned=3, **RICH), arena,
         sizes=MAIN),
]


def run_stop(stop, size, build, out, scratch):
    """Plays one stop at one window size; answers (pictures written, problems)."""
    data = scratch / f"{stop.name}-{size}"
    shutil.rmtree(data, ignore_errors=True)
    if stop.save is not None:
        subprocess.run([str(build / "bin" / "varnox-screens"), "save", "--data-dir", str(data), *stop.save],
                       check=True)
    else:
        data.mkdir(parents=True)
    pictures, problems = [], []
    game = Game(build, data, size, stop.seed, stop.extra)

    def shot(name, sizes=ONLY_FIRST):
        if size not in sizes:
            return
        file = out / size / f"{stop.name}-{name}.png"
        game.do(f"shot {file}")
        pictures.append(file)

    try:
        stop.play(game, shot)
    except Unreached as unreached:
        problems.append(f"{stop.name} at {size}: {unreached}")
    except (BrokenPipeError, OSError, json.JSONDecodeError) as error:
        problems.append(f"{stop.name} at {size}: the game stopped answering ({error})")
    finally:
        game.close()
    problems += [f"{stop.name} at {size}: fault {fault}" for fault in game.faults]
    return pictures, problems


def write_sheets(build, out, pictures_by_size):
    """Contact sheets of twelve pictures each, per window size, in the tour's order."""
    font = build / "assets" / "Fonts" / "title.otf"
    sheets = []
    for size, pictures in pictures_by_size.items():
        for first in range(0, len(pictures), 12):
            part = pictures[first:first + 12]
            sheet = out / "sheets" / f"{size}-{first // 12 + 1}.png"
            title = f"Varnox screens at {size}, {first + 1}-{first + len(part)} of {len(pictures)}"
            subprocess.run([str(build / "bin" / "varnox-screens"), "sheet", "--out", str(sheet), "--font", str(font),
                            "--title", title, "--columns", "3", "--tile-width", "560", *map(str, part)], check=True)
            sheets.append(sheet)
    return sheets


README_PICTURES = [("menus-home", "home"), ("battle-battle-ability", "battle"), ("troops-troops", "troops"),
                   ("troops-unit-card-troop", "unit-card")]


def read_png(path):
    """The width, height and rows (RGB or RGBA, 8 bits) of a PNG without interlacing."""
    data = path.read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG")
    at, idat, header = 8, [], None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"{path}: only 8-bit RGB or RGBA pictures without interlacing are read")
    channels = 4 if colour == 6 else 3
    raw, stride = zlib.decompress(b"".join(idat)), width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(channels, stride):
                row[i] = (row[i] + row[i - channels]) & 255
        elif kind == 2:
            row = bytearray((a + b) & 255 for a, b in zip(row, previous))
        elif kind == 3:
            for i in range(stride):
                left = row[i - channels] if i >= channels else 0
                row[i] = (row[i] + ((left + previous[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = row[i - channels] if i >= channels else 0
                b, c = previous[i], previous[i - channels] if i >= channels else 0
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(row)
        previous = row
    return width, height, channels, rows


def write_small_png(path, width, height, channels, rows):
    """Writes opaque pictures as RGB, each row with the filter that leaves the smallest sum, at
    zlib's strongest level: about half of what the game's screenshots take."""
    out, previous = bytearray(), bytearray(width * 3)
    for row in rows:
        rgb = bytearray(width * 3)
        if channels == 4:
            rgb[0::3], rgb[1::3], rgb[2::3] = row[0::4], row[1::4], row[2::4]
        else:
            rgb = bytearray(row)
        sub = bytearray(rgb[:3]) + bytearray((rgb[i] - rgb[i - 3]) & 255 for i in range(3, len(rgb)))
        up = bytearray((a - b) & 255 for a, b in zip(rgb, previous))
        paeth = bytearray(len(rgb))
        for i, value in enumerate(rgb):
            a = rgb[i - 3] if i >= 3 else 0
            b, c = previous[i], previous[i - 3] if i >= 3 else 0
            pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
            paeth[i] = (value - (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        cost = lambda line: sum(v if v < 128 else 256 - v for v in line)
        best = min(((0, rgb), (1, sub), (2, up), (4, paeth)), key=lambda choice: cost(choice[1]))
        out.append(best[0])
        out += best[1]
        previous = rgb

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                     chunk(b"IDAT", zlib.compress(bytes(out), 9)) + chunk(b"IEND", b""))


def readme_pictures(out, folder):
    """Writes the README's opening pictures, made small."""
    folder.mkdir(parents=True, exist_ok=True)
    for source, name in README_PICTURES:
        picture = out / SIZES[0] / f"{source}.png"
        if not picture.exists():
            print(f"screens: no {picture} for the README", file=sys.stderr)
            continue
        target = folder / f"{name}.png"
        write_small_png(target, *read_png(picture))
        print(f"{target} ({target.stat().st_size // 1024} KB)")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default="build/release", help="the build folder (default build/release)")
    parser.add_argument("--out", default="", help="where the pictures and sheets go (default BUILD/screens)")
    parser.add_argument("--only", default="", help="only the stops whose name holds this text")
    parser.add_argument("--size", default="", help="only this window size, such as 1280x640")
    parser.add_argument("--jobs", type=int, default=2, help="games played at once (default 2)")
    parser.add_argument("--readme", default="", help="also copy the README's pictures into this folder")
    args = parser.parse_args()
    build = (ROOT / args.build).resolve() if not Path(args.build).is_absolute() else Path(args.build)
    out = Path(args.out).resolve() if args.out else build / "screens"
    for program in ("varnox-play", "varnox-screens"):
        if not (build / "bin" / program).exists():
            sys.exit(f"screens: {build / 'bin' / program} is missing; build the targets varnox-play and varnox-screens")
    stops = [stop for stop in STOPS if args.only in stop.name]
    jobs = [(stop, size) for stop in stops for size in stop.sizes if not args.size or size == args.size]
    for size in SIZES:
        shutil.rmtree(out / size, ignore_errors=True)
        (out / size).mkdir(parents=True, exist_ok=True)
    scratch = Path(tempfile.mkdtemp(prefix="varnox-screens-"))
    results = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = {pool.submit(run_stop, stop, size, build, out, scratch): (stop.name, size) for stop, size in jobs}
        for future in concurrent.futures.as_completed(futures):
            results[futures[future]] = future.result()
            print(f"screens: {futures[future][0]} at {futures[future][1]}: {len(results[futures[future]][0])} pictures",
                  file=sys.stderr)
    problems, by_size = [], {}
    for stop, size in jobs:
        pictures, trouble = results[(stop.name, size)]
        by_size.setdefault(size, []).extend(pictures)
        problems += trouble
    shutil.rmtree(out / "sheets", ignore_errors=True)
    for sheet in write_sheets(build, out, {size: by_size[size] for size in SIZES if by_size.get(size)}):
        print(sheet)
    if args.readme:
        readme_pictures(out, Path(args.readme))
    if problems:
        print("\n".join(problems), file=sys.stderr)
    else:
        shutil.rmtree(scratch, ignore_errors=True)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
