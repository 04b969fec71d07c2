#!/bin/sh
# Every file the game reads replaced by a folder, a huge file, a file that cannot be
# read (a link to itself) or one cut short: the game still starts, draws and saves a
# screenshot, and names each refused file once.
#   damaged_files_test.sh RIMEFOLD RESOURCES WORK
set -eu
game=$1
resources=$2
work=$3

replace() {  # path kind
    rm -rf "$1"
    mkdir -p "$(dirname "$1")"
    case $2 in
    folder) mkdir "$1" ;;
    huge) truncate -s 100M "$1" ;;
    unreadable) ln -s "$(basename "$1")" "$1" ;;
    esac
}

rm -rf "$work"
mkdir -p "$work/base"
cp -r "$resources" "$work/base/resources"
# A first start fills the caches, so their files can be damaged too.
"$game" --resources "$work/base/resources" --data-dir "$work/base/data" \
    --screenshot "$work/base/first.png" --after 0.3 >/dev/null 2>&1

for kind in folder huge unreadable cut; do
    cp -r "$work/base" "$work/$kind"
    mkdir -p "$work/$kind/resources/Fonts"
    for font in Comfortaa-Regular.ttf Comfortaa-Bold.ttf NotoSans-Regular.ttf NotoSans-Bold.ttf; do
        head -c 4000 /usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf >"$work/$kind/resources/Fonts/$font"
    done
    find "$work/$kind/resources" "$work/$kind/data/music" "$work/$kind/data/pictures" -type f \
        ! -name '*.md' >"$work/$kind/files"
    while read -r file; do
        if [ "$kind" = cut ]; then
            size=$(wc -c <"$file")
            truncate -s $((size / 2)) "$file"
        else
            replace "$file" "$kind"
        fi
    done <"$work/$kind/files"

    "$game" --resources "$work/$kind/resources" --data-dir "$work/$kind/data" \
        --screenshot "$work/$kind/shot.png" --after 0.3 >"$work/$kind/log" 2>&1 || {
        echo "the game failed with every file $kind:"
        tail -20 "$work/$kind/log"
        exit 1
    }
    test -s "$work/$kind/shot.png"
    for file in "$work/$kind/resources/GameConfig.json" "$work/$kind/resources/Localization/strings.csv" \
        "$work/$kind/resources/art/logo.svg"; do
        if [ "$kind" != cut ]; then
            lines=$(grep -c -F "$file" "$work/$kind/log" || true)
            if [ "$lines" -ne 1 ]; then
                echo "$file ($kind) named $lines times in the log, not once:"
                grep -F "$file" "$work/$kind/log" | head -5
                exit 1
            fi
        fi
    done
    echo "$kind: $(wc -l <"$work/$kind/files") files, the game started; $(wc -l <"$work/$kind/log") log lines"
done
rm -rf "$work"
