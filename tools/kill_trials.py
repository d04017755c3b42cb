#!/usr/bin/env python3
"""Kill -9 trials of scripted play: does every game action stay all or nothing?

  tools/kill_trials.py [--trials N] [--seed S] [--play campaign|dungeon|both] [--frames F]
                       [--cuts multi|all|none] [--only KIND,...] [--jobs J] [--driver PATH]
                       [--work DIR] [--keep]

Every play starts from the driver's rich profile (--rich-profile: items in
the bags and worn, legendaries, charms, potions, keys, a lost campaign run and
a lost dungeon run each holding an item, a finished achievement). The play
covers every action that writes several saves: settling the two runs (paying
items), starting, fighting (drinking potions), ending, retiring and settling
campaign and dungeon runs, buying keys and potions (both shops), claiming
achievements, and on the character screen equipping, unequipping, upgrading
a charm, unlocking a legendary's power, rerolling a line and disenchanting;
a kind of action the play never reached is a problem (with --play both). The
driver traces every durable write of the store and the scene it was made in
(--trace-commits) and can SIGKILL itself just before a chosen one, or with a
group written but not committed (--kill-before-commit N, --kill-inside-commit N).

1. Reference: plays the campaign and the dungeons (by default alternating
   every few duels) through build/release/hellhand-driver (by
   default) with a fixed seed and a simple strategy, one frame at a time, and
   reads the store after every frame that wrote. Every game action happens
   inside one frame, so these are the states before and after each action.
   The commands are kept.
2. Each trial replays the same commands on a fresh data folder (the game is
   deterministic under --seed) and kills the driver with SIGKILL at a random
   moment (--trials), and, deterministically, at every commit boundary of
   every action that writes more than one save (--cuts multi; all: of every
   action). Then it checks the store file: `sqlite3 PRAGMA integrity_check`,
   a JSON parse of every stored text, and the player's state (gold, soul,
   shards, pity counter, inventory, equipment, the run, keys, potions, the
   run records' count, tallies and kept runs, the kinds with a run under way) equal
   to one of the reference states, i.e. before or after the action the kill
   cut into.
   For a deterministic cut the state must be the one before the action the
   cut fell into (nothing of it written) or after it.
3. The game is started again on the killed folder (the campaign screen and
   the dungeon screen open and settle what is due) and checked the same way,
   with the currencies and items compared against what settling the state
   BEFORE the cut action gives (after it, for a cut past its commit): a run
   half settled by the cut would pay twice and is caught; each run the
   restart settled must add exactly one recorded run.

Trials run --jobs at a time. Prints, per kind of action that writes several
saves, how many were played and cut and the problems found, one line per
failed check and a summary; exits 1 if anything failed.
"""
import argparse
import concurrent.futures
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PLAIN_TEXT_KEYS = {"AdBuffer", "SettingsLastSaveImport"}  # texts that are not JSON
LEVEL = {"Fresh": 0, "OnGoing": 1, "Lost": 2, "Won": 3, "Retired": 4}


# ---------------------------------------------------------------- the store

def read_rows(db):
    """key -> value of the store file (str, bytes or int), or None without one."""
    if not os.path.exists(db):
        return None
    con = sqlite3.connect("file:%s?mode=ro" % db, uri=True, timeout=10)
    try:
        return dict(con.execute("SELECT key, value FROM prefs"))
    except sqlite3.OperationalError:
        return {}  # created, no table yet
    finally:
        con.close()


def text_of(v):
    return v.decode("utf-8") if isinstance(v, bytes) else v


def parsed(rows, key):
    v = rows.get(key)
    if v is None or isinstance(v, int) or text_of(v) == "":
        return None
    return json.loads(text_of(v))


def player_state(rows):
    """What the player owns and where the run stands, as one comparable text."""
    rows = rows or {}
    user = parsed(rows, "UserSave") or {}
    inv = parsed(rows, "CharacterInventory") or {}
    camp = parsed(rows, "CampaignSave") or {}
    achi = parsed(rows, "AchievementSave") or {}
    done = [[a.get("id"), a.get("progress"), a.get("completed"), a.get("claimed", a.get("isClaimed"))]
            for a in (achi.get("achievements") or achi.get("list") or []) if isinstance(a, dict)]
    state = {
        "achievements": done,
        "profile": [user.get(k) for k in ("gold", "soul", "shard", "legendaryPityDropTimer")] if user else None,
        "inventory": {k: inv.get(k, []) for k in ("rings", "necklaces", "bracelets", "charms")},
        "equipment": parsed(rows, "CharacterEquipment"),
        "campaign": camp,
        "dungeon": parsed(rows, "DungeonSave"),
        "keys": parsed(rows, "KeyInventory"),
        "potions": parsed(rows, "CharacterConsInventory"),
        "records": run_records(rows),
    }
    return json.dumps(state, sort_keys=True)


def run_records(rows):
    """The run records as a kill must leave them: the lifetime's count and
    tallies, the numbers of the runs kept in the pages, and which kinds have a
    run under way (its figures change with every duel)."""
    life = parsed(rows, "RunRecords") or {}
    numbers = sorted(r.get("number") for k in rows if k.startswith("RunRecords.Runs") and ".unreadable" not in k
                     for r in ((parsed(rows, k) or {}).get("runs") or []) if isinstance(r, dict))
    return {"runCount": life.get("runCount", 0), "campaign": life.get("campaign"), "dungeon": life.get("dungeon"),
            "runs": numbers, "underWay": sorted(k for k in ("RunRecords.Campaign", "RunRecords.Dungeon")
                                                if parsed(rows, k))}


def check_file(db, problems, where):
    """integrity_check, and every stored text that should be JSON parses."""
    if not os.path.exists(db):
        return False
    out = subprocess.run(["sqlite3", db, "PRAGMA integrity_check;"], capture_output=True, text=True)
    if out.stdout.strip() != "ok":
        problems.append("%s: integrity_check says %r %r" % (where, out.stdout.strip(), out.stderr.strip()))
        return False
    rows = read_rows(db)
    for key, value in rows.items():
        if isinstance(value, int) or key in PLAIN_TEXT_KEYS or ".unreadable" in key:
            continue
        try:
            json.loads(text_of(value))
        except (ValueError, UnicodeDecodeError) as e:
            problems.append("%s: stored %s does not parse: %s" % (where, key, e))
    return True


FIXTURE = {}  # the stored profile every play starts from: its prefs.db, once made


def make_fixture(driver, work):
    """The driver stores its rich profile (--rich-profile): items in the bags
    and worn, legendaries, charms, potions, keys, a lost campaign run and a
    lost dungeon run that each hold an item to settle, a finished achievement
    to claim and a legendary ready to unlock. Made once, by the game's own
    code, and copied into every play's folder."""
    data = os.path.join(work, "fixture")
    os.makedirs(data)
    subprocess.run([driver, "--data", data, "--seed", "5", "--rich-profile", "-"], input="",
                   text=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    FIXTURE["db"] = os.path.join(data, "prefs.db")
    rows = read_rows(FIXTURE["db"])
    state = json.loads(player_state(rows))
    if not (state["inventory"]["charms"] and state["inventory"]["rings"] and
            any(a[2] and not a[3] for a in state["achievements"]) and
            (state["campaign"] or {}).get("earnedItems")):
        sys.exit("the driver's rich profile lacks items, a charm or a finished achievement")


def initial_store(data):
    """Every play starts from the same stored profile (make_fixture)."""
    for suffix in ("", "-wal"):
        if os.path.exists(FIXTURE["db"] + suffix):
            shutil.copyfile(FIXTURE["db"] + suffix, os.path.join(data, "prefs.db" + suffix))


# ---------------------------------------------------------------- driving the game

class Driver:
    """hellhand-driver reading commands from a pipe; `sync` waits until every
    command sent so far has run (a dump written after them)."""

    def __init__(self, driver, data, seed, work, extra=()):
        self.work = work
        self.n = 0
        self.log = open(os.path.join(work, "driver.log"), "w")
        self.p = subprocess.Popen([driver, "--data", data, "--seed", str(seed)] + list(extra) + ["-"],
                                  stdin=subprocess.PIPE,
                                  stdout=self.log, stderr=subprocess.STDOUT, text=True, bufsize=1)

    def send(self, line):
        self.p.stdin.write(line + "\n")

    def sync(self, want_tree=False):
        self.n += 1
        first = os.path.join(self.work, "s%d.json" % self.n)
        done = os.path.join(self.work, "s%d.done" % self.n)
        self.send("dump " + first)
        if want_tree:
            self.send("dump " + done)
        self.p.stdin.flush()
        wait_for = done if want_tree else first
        while not os.path.exists(wait_for):
            if self.p.poll() is not None:
                raise RuntimeError("the driver stopped: see %s" % self.log.name)
            time.sleep(0.0005)
        tree = None
        if want_tree:
            with open(first) as f:
                tree = json.load(f)
            os.remove(done)
        os.remove(first)
        return tree

    def close(self):
        self.p.stdin.close()
        self.p.wait()
        self.log.close()


def find(node, name):
    """The first shown node of that name in a dump, or None."""
    if isinstance(node, dict):
        if node.get("active") is False:
            return None
        if node.get("name") == name:
            return node
        for c in node.get("children", []) + node.get("nodes", []):
            f = find(c, name)
            if f:
                return f
    return None


def shown_text(node):
    if node is None:
        return ""
    if "text" in node:
        return node["text"]
    for c in node.get("children", []):
        if "text" in c:
            return c["text"]
    return ""


def enabled(tree, name):
    n = find(tree, name)
    return n is not None and n.get("enabled", False)


def points(text):
    digits = ""
    for ch in text.strip():
        if ch.isdigit():
            digits += ch
        elif digits:
            break
    return int(digits) if digits else -1


def find_in(node, *names):
    for name in names:
        node = find(node, name) if node else None
    return node


# A side trip through the other multi-save actions, made from the campaign's
# map between runs: each step is done only when its node shows (and is
# enabled) on the screen at that moment.
# The profile's first ring is a legendary whose achievement is finished: the
# first trip unlocks its power, then wears it.
TOUR = [
    ("scene", "CharacterMenu"), ("press?", "leftRing"), ("press?", "InvTile0"), ("press?", "InvCraftBtn"),
    ("press?", "LegUnlockBtn"),
    ("scene", "CharacterMenu"), ("press?", "leftRing"), ("press?", "InvTile0"), ("press?", "EquipBtn"),
    ("scene", "CharacterMenu"), ("press?", "charm"), ("press?", "UnequipBtn"),
    ("scene", "CharacterMenu"), ("press?", "charm"), ("press?", "InvTile0"), ("press?", "InvCraftBtn"),
    ("press?", "CharmUpgradeBtn"),
    ("scene", "CharacterMenu"), ("press?", "necklace"), ("press?", "InvTile0"), ("press?", "InvCraftBtn"),
    ("press?", "StatRow"), ("press?", "RerollBtn"), ("press?", "NewStatBtn"), ("press?", "AcceptBtn"),
    ("scene", "CharacterMenu"), ("press?", "bracelet"), ("press?", "InvTile0"), ("hold?", "DisenchantBtn"),
    ("scene", "AchievementMenu"), ("claim",), ("claim",), ("claim",),
    ("scene", "MainMenu"), ("press?", "ShopBtn"), ("press?", "ShopItem5Panel"), ("press?", "BuyButton"),
    ("scene", "StoryMenu"),
]


def claimable(node):
    """The path of the first claim button that shows enabled, or None."""
    if isinstance(node, dict):
        if node.get("active") is False:
            return None
        name = node.get("name", "")
        if name.startswith("Achi") and name.endswith("Row"):
            btn = find(node, "ClaimBtn")
            if btn and btn.get("enabled"):
                return name + "/ClaimBtn"
        for c in node.get("children", []) + node.get("nodes", []):
            f = claimable(c)
            if f:
                return f
    return None


class Strategy:
    """Plays floor 1 and the dungeons: basic blackjack, sometimes back to the
    menu between levels, sometimes retiring there, sometimes giving up a duel;
    keys bought with gold when there is enough, the free dungeon otherwise.
    With `play` "both" it changes between the two every few duels, from a
    menu without a run in progress."""

    def __init__(self, play):
        self.play = play
        self.duels = 0
        self.retire_next = False
        self.scene = None
        self.floor_pressed = 0
        self.want = "dungeon" if play == "dungeon" else "campaign"
        self.switch_at = 6
        self.tour = []
        self.tour_at = 1  # the first side trip after this many duels
        self.drunk_in = -1  # the duel a potion was last drunk in

    def wants_switch(self):
        if self.play != "both" or self.duels < self.switch_at:
            return False
        self.switch_at = self.duels + 6
        self.want = "dungeon" if self.want == "campaign" else "campaign"
        return True

    def dungeon(self, tree):
        if find(tree, "DungeonResultPanel"):
            return ["press ResultOkBtn"]
        if find(tree, "RetireConfirmPanel"):
            return ["press RetireConfirmBtn"]
        if find(tree, "BuyPanel"):
            return ["press BuyButton" if enabled(tree, "BuyButton") else "press BuyCloseBtn"]
        if find(tree, "ContinueBtn") and enabled(tree, "ContinueBtn"):
            if self.retire_next:
                self.retire_next = False
                return ["press RetireBtn"]
            return ["press ContinueBtn"]
        if self.want != "dungeon" or self.wants_switch():
            return ["scene StoryMenu"]
        owned = points(shown_text(find_in(tree, "Key1Panel", "KeyAmountTxt")))
        gold = points(shown_text(find(tree, "CBGoldTxt")))
        if owned <= 0 and gold >= 1500:
            return ["press Key1BuyBtn"]
        key = "Key1Panel" if owned > 0 else "Key0Panel"
        if self.floor_pressed < 1:
            self.floor_pressed += 1
            return ["press " + key]
        if enabled(tree, "StartBtn"):
            self.floor_pressed = 0
            return ["press StartBtn"]
        return None  # nothing can be started: the play is over

    def touring(self, tree):
        while self.tour:
            step = self.tour.pop(0)
            if step[0] == "scene":
                return ["scene " + step[1], "frames 40"]
            if step[0] == "claim":
                path = claimable(tree)
                if path:
                    return ["press " + path]
                continue
            n = find(tree, step[1])
            if n is None or ("enabled" in n and not n["enabled"]):
                continue
            if step[0] == "hold?":
                return ["hold " + step[1]]
            return ["press " + step[1]]
        return None

    def next(self, tree):
        scene = tree.get("scene")
        if self.tour:
            todo = self.touring(tree)
            if todo:
                return todo
        if scene == "StoryMenu" and self.duels >= self.tour_at and not find(tree, "FloorResultPanel") \
                and not find(tree, "RetireConfirmPanel"):
            self.tour_at = self.duels + 3
            self.tour = list(TOUR)
            return self.touring(tree) or []
        if scene != self.scene:
            self.scene = scene
            self.floor_pressed = 0
        if scene == "DungeonMenu":
            return self.dungeon(tree)
        if scene == "StoryMenu":
            if find(tree, "FloorResultPanel"):
                return ["press ResultOkBtn"]
            if find(tree, "RetireConfirmPanel"):
                return ["press RetireConfirmBtn"]
            if self.retire_next and find(tree, "RetireBtn") and find(tree, "FloorInfoPanel"):
                self.retire_next = False
                return ["press RetireBtn"]
            running = find(tree, "RetireBtn") is not None
            if not running and (self.want != "campaign" or self.wants_switch()):
                return ["scene DungeonMenu"]
            if enabled(tree, "FloorStartBtn"):
                self.floor_pressed = 0
                return ["press FloorStartBtn"]
            if self.floor_pressed >= 2:
                if self.play == "both" and self.want == "campaign":
                    self.want = "dungeon"  # no gold for the fee: the free dungeon is left
                    return ["scene DungeonMenu"]
                return None  # the fee cannot be paid: the play is over
            self.floor_pressed += 1
            return ["press Floor1Btn"]
        if scene == "GameScene":
            if find(tree, "DialogScreen"):
                return ["press DialogScreen"]
            if find(tree, "GiveUpConfirmPanel"):
                return ["press GiveUpConfirmBtn"]
            if find(tree, "DrinkConfirmPanel"):  # a drink that would waste its effect asks first
                return ["press DrinkConfirmBtn"]
            if find(tree, "TableContinueBtn"):  # a duel's last hand stays until a tap
                return ["press TableContinueBtn"]
            if find(tree, "endGamePanel"):
                self.duels += 1
                if self.duels % 5 == 3:
                    self.retire_next = True
                if find(tree, "NextLvlBtn") and self.duels % 3 != 0:
                    return ["press NextLvlBtn"]
                return ["press BackToMenuBtn"]
            if enabled(tree, "BetBtn"):
                if self.duels % 7 == 5:
                    self.duels += 1
                    return ["press GiveUpBtn"]
                # A potion before the first hand of every other duel, in turn.
                if self.duels % 2 == 0 and self.drunk_in != self.duels:
                    self.drunk_in = self.duels
                    potion = "GameConsItem%dPanel" % (self.duels // 2 % 12 + 1)
                    if find(tree, potion):
                        return ["press " + potion]
                return ["press VengeanceBtn" if self.duels % 4 == 1 else "press BetBtn"]
            if enabled(tree, "StandBtn"):
                mine = points(shown_text(find(tree, "PlayerPointsTxt")))
                dealer = points(shown_text(find(tree, "EnemyPointsTxt")))
                if mine in (10, 11) and 0 <= dealer <= 9 and enabled(tree, "DoubleBtn"):
                    return ["press DoubleBtn"]
                if mine >= 17 or (mine >= 12 and 2 <= dealer <= 6):
                    return ["press StandBtn"]
                return ["press HitBtn"]
            return []  # an animation plays
        return ["scene StoryMenu"]


def expand(cmd):
    """A command as single frames: press = down (one frame) + up (one frame),
    hold = down, 2.1 s of frames, up."""
    if cmd.startswith("press "):
        name = cmd[len("press "):]
        return ["down " + name, "up " + name]
    if cmd.startswith("hold "):
        name = cmd[len("hold "):]
        return ["down " + name] + ["frames 1"] * 126 + ["up " + name]
    if cmd.startswith("frames "):
        return ["frames 1"] * int(cmd.split()[1])
    return [cmd]


def reference(args, work):
    """Plays once, one frame at a time; the commands and every state seen."""
    data = os.path.join(work, "data")
    os.makedirs(data)
    initial_store(data)
    db = os.path.join(data, "prefs.db")
    trace = os.path.join(work, "commits.txt")
    d = Driver(args.driver, data, args.seed, work, ["--trace-commits", trace])
    strategy = Strategy(args.play)
    commands, states, index = [], [], {}
    actions = []  # per step that wrote: its commits, keys, and the states around it
    done = [0]

    def snapshot():
        s = player_state(read_rows(db))
        if s not in index:
            index[s] = len(states)
            states.append(s)
        return index[s]

    def commits():
        """Each durable write: its number, its keys and the scene it was made in."""
        out = []
        with open(trace) as f:
            for line in f:
                words = line.split()
                if words:
                    out.append((int(words[0]), [w for w in words[1:] if not w.startswith("@")],
                                next((w[1:] for w in words[1:] if w.startswith("@")), "")))
        return out

    def run(step, before, cmd):
        d.send(step)
        commands.append(step)
        d.sync()
        lines = commits()
        # The store changes only by a durable write: read it only after one.
        after = snapshot() if len(lines) > done[0] else before
        if len(lines) > done[0]:
            new = lines[done[0]:]
            keys = set(k for line in new for k in line[1])
            actions.append({"first": new[0][0], "last": new[-1][0], "before": before, "after": after,
                            "keys": sorted(keys), "groups": [n for n, ks, _ in new if len(ks) > 1],
                            "step": step, "cmd": cmd, "scene": new[-1][2], "at": len(commands)})
            done[0] = len(lines)
        return after

    current = snapshot()
    first = "scene DungeonMenu" if args.play == "dungeon" else "scene StoryMenu"
    for step in expand(first):
        current = run(step, current, first)
    frames = 0
    while frames < args.frames:
        tree = d.sync(want_tree=True)
        todo = strategy.next(tree)
        if todo is None:
            break
        # The frames after a command belong to it (a press's answer may come later).
        todo = [(cmd, cmd) for cmd in todo] + [("frames 12", todo[-1] if todo else "frames 12")]
        for cmd, owner in todo:
            for step in expand(cmd):
                current = run(step, current, owner)
                frames += 1
    d.close()
    return commands, states, strategy.duels, actions


def item_count(state):
    return sum(len(v) for v in json.loads(state)["inventory"].values())


# The actions that write several saves, each of which the play must reach (a
# missing one is a problem: a write scope it alone has would go untested).
KINDS = ("campaign settlement", "campaign settlement paying items", "campaign start",
         "campaign retire and settlement", "dungeon settlement", "dungeon settlement paying items",
         "dungeon start", "dungeon retire and settlement", "drink in a duel",
         "duel ending", "potion purchase", "key purchase", "achievement claim", "equip", "unequip",
         "charm upgrade", "legendary unlock", "reroll", "disenchant")


def action_kind(a, states):
    """What the player did, in words: from the scene the writes were made in,
    the command that led to them and the keys they wrote."""
    scene, keys, words = a["scene"], set(a["keys"]), a["cmd"].split()
    node = words[-1].split("/")[-1] if words[0] in ("press", "hold") else ""
    paid_items = item_count(states[a["after"]]) > item_count(states[a["before"]])
    if scene == "AchievementMenu" and node == "ClaimBtn":
        return "achievement claim"
    if scene == "CharacterMenu" and node in ("EquipBtn", "UnequipBtn", "CharmUpgradeBtn", "LegUnlockBtn",
                                             "AcceptBtn", "DisenchantBtn"):
        return {"EquipBtn": "equip", "UnequipBtn": "unequip", "CharmUpgradeBtn": "charm upgrade",
                "LegUnlockBtn": "legendary unlock", "AcceptBtn": "reroll", "DisenchantBtn": "disenchant"}[node]
    if {"UserSave", "CharacterConsInventory"} <= keys:
        return "potion purchase"
    if {"UserSave", "KeyInventory"} <= keys:
        return "key purchase"
    if scene == "GameScene":
        if "CharacterConsInventory" in keys:
            return "drink in a duel"
        if "AchievementSave" in keys and keys & {"CampaignSave", "DungeonSave"}:
            return "duel ending"
        if keys & {"CampaignSave", "DungeonSave"}:
            return "duel opening"
    for menu, run, start in (("StoryMenu", "CampaignSave", ("FloorStartBtn",)),
                             ("DungeonMenu", "DungeonSave", ("StartBtn", "ContinueBtn"))):
        name = "campaign" if menu == "StoryMenu" else "dungeon"
        if scene != menu or run not in keys:
            continue
        if node in start:
            return name + " start"
        if node == "RetireConfirmBtn":
            return name + " retire and settlement"
        if "UserSave" in keys:
            return name + " settlement" + (" paying items" if paid_items else "")
    return "%s: %s (%s)" % (scene, a["cmd"], " + ".join(sorted(keys)))


def compact(commands):
    """The same commands with runs of single frames merged."""
    out = []
    for c in commands:
        if c == "frames 1" and out and out[-1].startswith("frames "):
            out[-1] = "frames %d" % (int(out[-1].split()[1]) + 1)
        else:
            out.append(c)
    return out


def settle_expected(killed):
    """What the campaign and dungeon screens' openings should make of a killed
    state: which runs they settle, and the currencies and item count after."""
    s = json.loads(killed)
    profile = s["profile"] or [1000, 0, 0, 0]  # none stored yet: a fresh one is made
    gold, soul, shard = profile[0], profile[1], profile[2]
    items = sum(len(v) for v in s["inventory"].values())
    camp = s["campaign"] or {}
    state = camp.get("lastLevelState", 0)
    ongoing = camp.get("ongoingRunExists", False)
    camp_due = (not ongoing and state in (LEVEL["Lost"], LEVEL["Won"], LEVEL["Retired"])) or state == LEVEL["OnGoing"]
    dg = s["dungeon"] or {}
    state = dg.get("lastLevelState", 0)
    ongoing = dg.get("ongoingRunExists", False)
    dg_due = state in (LEVEL["Lost"], LEVEL["Retired"], LEVEL["OnGoing"]) or (state == LEVEL["Won"] and not ongoing)
    for due, run in ((camp_due, camp), (dg_due, dg)):
        if due:
            gold = min(gold + max(0, run.get("earnedGold", 0)), 2**31 - 1)
            soul = min(soul + max(0, run.get("earnedSoul", 0)), 2**31 - 1)
            items += len(run.get("earnedItems", []))
    return camp_due, dg_due, gold, soul, shard, items


def restart_and_check(args, data, db, base, problems, where):
    """Starts the game again on the killed folder and compares what the
    menus' settlements leave with what settling `base` (a reference state:
    the one before the cut action, or after it) gives."""
    subprocess.run([args.driver, "--data", data, "--seed", str(args.seed + 1), "-"],
                   input="scene StoryMenu\nframes 30\nscene DungeonMenu\nframes 30\n", text=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if not check_file(db, problems, where + " after the restart"):
        return 0
    after = json.loads(player_state(read_rows(db)))
    camp_due, dg_due, gold, soul, shard, items = settle_expected(base)
    got = (after["profile"] or [None] * 3)[:3]
    got_items = sum(len(v) for v in after["inventory"].values())
    if got != [gold, soul, shard] or got_items != items:
        problems.append("%s: after the restart gold/soul/shard %s and %d items, expected %s and %d "
                        "(from the state %s)" % (where, got, got_items, [gold, soul, shard], items, base[:300]))
    for due, run in ((camp_due, after["campaign"] or {}), (dg_due, after["dungeon"] or {})):
        if due and (run.get("ongoingRunExists") or run.get("earnedItems") or run.get("earnedGold")):
            problems.append("%s: a run was not cleared by its settlement: %s" % (where, json.dumps(run)[:300]))
    # Each run the restart settled is recorded once: no more, no fewer.
    was, now = json.loads(base)["records"], after["records"]
    if now["runCount"] != was["runCount"] + camp_due + dg_due or len(now["runs"]) != len(set(now["runs"])):
        problems.append("%s: after the restart %d runs recorded (numbers %s), expected %d (from %d and %d settled)"
                        % (where, now["runCount"], now["runs"][-5:], was["runCount"] + camp_due + dg_due,
                           was["runCount"], camp_due + dg_due))
    return camp_due + dg_due


def fresh_trial_folder(work, name):
    tdir = os.path.join(work, name)
    shutil.rmtree(tdir, ignore_errors=True)
    data = os.path.join(tdir, "data")
    os.makedirs(data)
    initial_store(data)
    return data, os.path.join(data, "prefs.db")


def cut_trial(args, work, script, states, a, n, how):
    """Kills the replay at write n of action a (before it, or inside its
    group's commit) and checks the store and a restart. (problems, settled)"""
    problems = []
    where = "cut %s commit %d of the %s (%s, step %d '%s')" % (how, n, a["kind"], " + ".join(a["keys"]), a["at"],
                                                              a["step"])
    data, db = fresh_trial_folder(work, "cut-%d-%s" % (n, how))
    p = subprocess.run([args.driver, "--data", data, "--seed", str(args.seed), "--kill-%s-commit" % how, str(n),
                        script], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    settled = 0
    if p.returncode != -signal.SIGKILL:
        problems.append("%s: the driver was not cut there (status %s)" % (where, p.returncode))
    elif check_file(db, problems, where + " after the kill"):
        killed = player_state(read_rows(db))
        # Nothing of the action may have been written.
        if killed != states[a["before"]]:
            problems.append("%s: the store holds neither the state before the action nor after it: %s"
                            % (where, killed[:400]))
        else:
            settled = restart_and_check(args, data, db, states[a["before"]], problems, where)
    shutil.rmtree(os.path.dirname(data), ignore_errors=True)
    return problems, settled


def random_trial(args, work, script, states, index, trial, at):
    """Kills the replay `at` seconds in. (problems, settled, finished, before_store)"""
    problems = []
    where = "trial %d" % trial
    data, db = fresh_trial_folder(work, "random-%d" % trial)
    p = subprocess.Popen([args.driver, "--data", data, "--seed", str(args.seed), script],
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(at)
    p.send_signal(signal.SIGKILL)
    p.wait()
    settled = finished = before_store = 0
    if p.returncode not in (-signal.SIGKILL, 0):
        problems.append("%s: the driver failed (status %s)" % (where, p.returncode))
    else:
        finished = int(p.returncode == 0)  # the play ended before the kill: its last state is checked
        if not check_file(db, problems, where + " after the kill"):
            before_store = 1
        else:
            killed = player_state(read_rows(db))
            if killed not in index:
                problems.append("%s: killed at %.3f s, the store holds a state that is neither before nor after "
                                "any action: %s" % (where, at, killed[:400]))
            else:
                settled = restart_and_check(args, data, db, states[index[killed]], problems, where)
    shutil.rmtree(os.path.dirname(data), ignore_errors=True)
    return problems, settled, finished, before_store


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--trials", type=int, default=100, help="kills at random moments")
    ap.add_argument("--cuts", choices=("multi", "all", "none"), default="multi",
                    help="deterministic kills at every commit boundary of the actions that write several "
                         "saves (multi), of every action (all), or none")
    ap.add_argument("--seed", type=int, default=11)
    ap.add_argument("--frames", type=int, default=20000, help="frames of scripted play (the reference's length)")
    ap.add_argument("--play", choices=("campaign", "dungeon", "both"), default="both")
    ap.add_argument("--driver", default=os.path.join(ROOT, "build", "release", "hellhand-driver"))
    ap.add_argument("--only", default="", metavar="KIND,...",
                    help="cut only the actions of these kinds (as the summary names them)")
    ap.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1), help="trials run at once")
    ap.add_argument("--work", default=None, help="working folder (default: a new one under /tmp)")
    ap.add_argument("--keep", action="store_true", help="keep the working folder")
    args = ap.parse_args()
    if not os.path.exists(args.driver):
        sys.exit("no driver at %s (build it: cmake --build --preset release)" % args.driver)
    if not shutil.which("sqlite3"):
        sys.exit("the sqlite3 command is needed (apt-get install sqlite3)")
    work = args.work or tempfile.mkdtemp(prefix="hellhand-kills-")
    os.makedirs(work, exist_ok=True)
    rng = random.Random(args.seed * 7919 + args.trials)

    t0 = time.time()
    make_fixture(args.driver, work)
    commands, states, duels, actions = reference(args, os.path.join(work, "reference"))
    index = {s: i for i, s in enumerate(states)}
    script = os.path.join(work, "play.hhs")
    with open(script, "w") as f:
        f.write("\n".join(compact(commands)) + "\n")
    for a in actions:
        a["kind"] = action_kind(a, states)
    multi = [a for a in actions if len(a["keys"]) >= 2]
    # How long the replay runs unkilled: the window for the kills.
    t1 = time.time()
    os.makedirs(os.path.join(work, "timing"))
    initial_store(os.path.join(work, "timing"))
    subprocess.run([args.driver, "--data", os.path.join(work, "timing"), "--seed", str(args.seed), script],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    span = time.time() - t1
    print("reference: %d frames, %d duels, %d distinct states, %d commits in %d actions (%d writing several "
          "saves); replay runs %.2f s (%.1f s to record)"
          % (commands.count("frames 1"), duels, len(states), actions[-1]["last"] if actions else 0, len(actions),
             len(multi), span, t1 - t0))

    problems = []
    counts = {"cuts": 0, "random": 0, "before_store": 0, "finished": 0, "settled": 0}
    seen = sorted(set(a["kind"] for a in multi))
    per_kind = {k: {"actions": 0, "cuts": 0, "problems": 0, "keys": set()} for k in seen}
    for a in multi:
        per_kind[a["kind"]]["actions"] += 1
        per_kind[a["kind"]]["keys"].update(a["keys"])
    if args.play == "both":
        for k in KINDS:
            if k not in per_kind:
                problems.append("the play never reached a %s that writes several saves" % k)

    # Deterministic cuts: before each commit of an action, and inside each group's commit.
    cut_actions = [] if args.cuts == "none" else (multi if args.cuts == "multi" else actions)
    if args.only:
        only = set(k.strip() for k in args.only.split(","))
        unknown = only - set(KINDS) - set(a["kind"] for a in actions)
        if unknown:
            sys.exit("no such kind of action: %s" % ", ".join(sorted(unknown)))
        cut_actions = [a for a in cut_actions if a["kind"] in only]
    jobs = [(a, n, how) for a in cut_actions for n in range(a["first"], a["last"] + 1)
            for how in (("before", "inside") if n in a["groups"] else ("before",))]
    with concurrent.futures.ThreadPoolExecutor(max(1, args.jobs)) as pool:
        cut_results = pool.map(lambda j: cut_trial(args, work, script, states, *j), jobs)
        at = [rng.uniform(0, span * 0.9) for _ in range(args.trials)]  # replays under less load run faster
        random_results = pool.map(lambda t: random_trial(args, work, script, states, index, t, at[t]),
                                  range(args.trials))
        for (a, _, _), (found, settled) in zip(jobs, cut_results):
            counts["cuts"] += 1
            counts["settled"] += settled
            problems += found
            if a["kind"] in per_kind:
                per_kind[a["kind"]]["cuts"] += 1
                per_kind[a["kind"]]["problems"] += len(found)
        for found, settled, finished, before_store in random_results:
            counts["random"] += 1
            counts["settled"] += settled
            counts["finished"] += finished
            counts["before_store"] += before_store
            problems += found

    print("actions that write several saves, by what the player did:")
    for k in seen:
        c = per_kind[k]
        print("  %-34s %3d actions, %4d cuts, %3d problems (%s)"
              % (k, c["actions"], c["cuts"], c["problems"], " + ".join(sorted(c["keys"]))))
    for line in problems:
        print(line)
    print("%d deterministic cuts in %d actions, %d random kills (%d before the store file existed, %d after the "
          "play ended); %d runs settled on restart; %d problems; %.0f s"
          % (counts["cuts"], len(cut_actions), counts["random"], counts["before_store"], counts["finished"],
             counts["settled"], len(problems), time.time() - t0))
    if not args.keep and not args.work:
        shutil.rmtree(work, ignore_errors=True)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
