#!/bin/sh
# The launcher's rules for the player's folder, tried on scratch homes with a stand-in game: it
# makes the folder the player's alone (mode 700) and refuses, with a message and exit 1, a folder
# that another user owns or that others may write to, running nothing and linking nothing there.
# Usage: launcher_test.sh LAUNCHER player|other_user
#   player: folders of the player's own. other_user: folders another user owns, which only root
#   can make; without root the cases are skipped (exit 77), or fail under CI=true.
set -u
launcher=$1
cases=$2
nobody=65534

if [ "$cases" = other_user ] && [ "$(id -u)" -ne 0 ]; then
  echo "missing: root, to make a folder another user owns"
  [ "${CI:-}" = true ] && exit 1
  exit 77
fi

scratch=$(mktemp -d /tmp/boomvale-launcher.XXXXXX) || exit 1
chmod 755 "$scratch"
trap 'rm -rf "$scratch"' EXIT

# launch HOME [XDG_DATA_HOME]: runs the launcher as the menu entry would; its output and standard
# error go to $scratch/out and $scratch/err, its exit code to $code.
launch() {
  code=0
  env -i PATH=/usr/bin:/bin HOME="$1" XDG_DATA_HOME="${2:-}" sh "$launcher" \
    >"$scratch/out" 2>"$scratch/err" || code=$?
}

# The stand-in game ran in FOLDER (its real path) and the launcher ended with 0.
played_in() {
  [ "$code" -eq 0 ] && [ "$(cat "$scratch/out")" = "played in $(cd -P -- "$1" && pwd)" ] ||
    { echo "not played in $1 (exit $code): $(cat "$scratch/out" "$scratch/err")"; return 1; }
  [ -L "$1/wood.bmp" ] || { echo "no links made in $1"; return 1; }
}

# FOLDER has the mode MODE.
has_mode() {
  mode=$(stat -L -c %a -- "$1")
  [ "$mode" = "$2" ] || { echo "$1 has mode $mode, not $2"; return 1; }
}

# FOLDER was refused with "boomvale: MESSAGE": exit 1, the game not run, nothing linked there.
refused() {
  [ "$code" -eq 1 ] || { echo "exit $code, not 1: $(cat "$scratch/out" "$scratch/err")"; return 1; }
  grep -qxF "boomvale: $2" "$scratch/err" ||
    { echo "not the message \"boomvale: $2\" but: $(cat "$scratch/err")"; return 1; }
  [ ! -s "$scratch/out" ] || { echo "the game ran"; return 1; }
  [ ! -L "$1/wood.bmp" ] || { echo "a link was made in $1"; return 1; }
}

# A folder another user planted for the player: its scores.dat links to the player's notes.
plant() {  # FOLDER MODE
  mkdir -p -- "$1" && chmod "$2" -- "$1" && printf 'notes\n' >"$home/notes.txt" &&
    ln -s -- "$home/notes.txt" "$1/scores.dat"
}
open_to_others() {  # FOLDER: what the launcher says of it
  echo "others may write to the game's folder $1: check what is in it, then chmod 700 it"
}
notes_kept() { [ "$(cat "$home/notes.txt")" = notes ] || { echo "the notes changed"; return 1; }; }

# The player's cases, each in a home of its own ($home, mode 755) whose folder is $folder.
a_new_folder_is_the_players_alone() {
  launch "$home" && played_in "$folder" && has_mode "$folder" 700
}
an_open_folder_of_an_older_launcher_is_made_private() {
  mkdir -p -m 755 -- "$folder"
  launch "$home" && played_in "$folder" && has_mode "$folder" 700
}
a_folder_the_group_may_write_is_refused() {
  plant "$folder" 775 && launch "$home" &&
    refused "$folder" "$(open_to_others "$folder")" &&
    has_mode "$folder" 775 && notes_kept
}
a_folder_anyone_may_write_is_refused() {
  plant "$folder" 1777 && launch "$home" &&
    refused "$folder" "$(open_to_others "$folder")" &&
    notes_kept
}
a_link_to_a_folder_of_the_players_own_is_followed() {
  mkdir -p -m 755 -- "$home/games/boomvale" "$home/.local/share"
  ln -s -- "$home/games/boomvale" "$folder"
  launch "$home" && played_in "$home/games/boomvale" && has_mode "$home/games/boomvale" 700
}

# Another user's cases.
another_users_folder_is_refused() {
  mkdir -p -m 755 -- "$folder" && chown "$nobody:$nobody" -- "$folder"
  launch "$home" && refused "$folder" "the game's folder $folder belongs to another user"
}
# XDG_DATA_HOME names a place everyone may write to, where another user made the folder first.
another_users_folder_in_a_shared_place_is_refused() {
  shared=$scratch/shared-$home_name
  mkdir -m 1777 -- "$shared"
  plant "$shared/boomvale" 777 && chown -h "$nobody:$nobody" -- "$shared/boomvale" &&
    launch "$home" "$shared" &&
    refused "$shared/boomvale" "the game's folder $shared/boomvale belongs to another user" &&
    notes_kept
}
a_link_to_another_users_folder_is_refused() {
  mkdir -p -m 755 -- "$scratch/theirs-$home_name" "$home/.local/share"
  chown "$nobody:$nobody" -- "$scratch/theirs-$home_name"
  ln -s -- "$scratch/theirs-$home_name" "$folder"
  launch "$home" && refused "$folder" "the game's folder $folder belongs to another user"
}

case "$cases" in
  player)
    list="a_new_folder_is_the_players_alone an_open_folder_of_an_older_launcher_is_made_private
      a_folder_the_group_may_write_is_refused a_folder_anyone_may_write_is_refused
      a_link_to_a_folder_of_the_players_own_is_followed"
    ;;
  other_user)
    list="another_users_folder_is_refused another_users_folder_in_a_shared_place_is_refused
      a_link_to_another_users_folder_is_refused"
    ;;
  *) echo "unknown cases: $cases" >&2; exit 2 ;;
esac

failed=0
for case_name in $list; do
  home_name=$case_name
  home=$scratch/$case_name
  folder=$home/.local/share/boomvale
  mkdir -m 755 -- "$home"
  if "$case_name" >"$scratch/log" 2>&1; then
    echo "launcher: $case_name: passed"
  else
    failed=$((failed + 1))
    echo "launcher: $case_name: FAILED"
    sed 's/^/    /' "$scratch/log"
  fi
done
[ "$failed" -eq 0 ]
