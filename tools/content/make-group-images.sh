#!/bin/sh
# Draws the 16 x 16 pictures of the task bar's parameter groups with
# ImageMagick and writes them to resources/ (or the folder given):
# group<N>.png for every filter group of content/dravik/groups.csv, and the
# pictures of the "data sets different" and "compare values different" groups.
#
#     make-group-images.sh [FOLDER]
#
# Same hand as the tool images: a rounded tab in one of a few calm colours
# with the group's number in white, on a transparent ground. PNG metadata
# (dates) is left out so a rerun gives identical files.
set -eu

here=$(dirname "$0")
out=${1:-$here/../../resources}
groups=$here/../../content/dravik/groups.csv
png="-define png:exclude-chunks=date,time -strip"
file='#5a6b80'
paper='#f4f6f9'
accent='#d9822b'

picture() { # file drawing-options...
    name=$1
    shift
    convert -size 16x16 xc:none "$@" $png "PNG32:$out/$name"
}

# Neighbouring groups get different colours; the list repeats every six.
colour() {
    case $(($1 % 6)) in
    0) echo '#2b4c7e' ;;
    1) echo '#3d7ea6' ;;
    2) echo '#3d8a5a' ;;
    3) echo '#8a5a9e' ;;
    4) echo '#b0653a' ;;
    *) echo '#5a6b80' ;;
    esac
}

tail -n +2 "$groups" | cut -d';' -f1 | while read -r group; do
    fill=$(colour "$group")
    picture "group$group.png" \
        -fill "$fill" -stroke none -draw 'roundrectangle 0,1 15,14 3,3' \
        -fill white -font DejaVu-Sans-Bold -pointsize 9 -gravity center -annotate +0+0 "$group"
done

picture groupdatasetdiff.png \
    -fill "$paper" -stroke "$file" -strokewidth 1 -draw 'rectangle 1,1 9,11' -draw 'rectangle 5,4 13,14' \
    -stroke "$accent" -strokewidth 1.5 -draw 'line 7,8 12,8' -draw 'line 7,11 12,11' -draw 'line 11,6 8,13'
picture groupcomparediff.png \
    -fill "$paper" -stroke "$file" -strokewidth 1 -draw 'rectangle 0,2 6,14' -draw 'rectangle 9,2 15,14' \
    -stroke "$accent" -strokewidth 1.5 -draw 'line 4,8 11,8' \
    -fill "$accent" -stroke none -draw 'polygon 2,8 5,5 5,11' -draw 'polygon 13,8 10,5 10,11'
