#!/bin/sh
# Draws the 24 x 24 tool-bar images with ImageMagick and writes them to
# resources/ (or the folder given).
#
#     make-tool-images.sh [FOLDER]
#
# The images are the team's own simple drawings on a transparent ground:
# one colour family per kind of command (files blue-grey, drive link green
# and red, transfers orange, panes dark blue). PNG metadata (dates) is left
# out so a rerun gives identical files.
set -eu

out=${1:-$(dirname "$0")/../../resources}
png="-define png:exclude-chunks=date,time -strip"
ink='#2b4c7e'
file='#5a6b80'
paper='#f4f6f9'

icon() { # file drawing-options...
    name=$1
    shift
    convert -size 24x24 xc:none -strokewidth 1.5 "$@" $png "PNG32:$out/$name"
}

icon transparent.png
icon open.png \
    -fill '#e8b84a' -stroke '#8a6a1c' -draw 'polygon 2,7 9,7 11,9 20,9 20,20 2,20' \
    -fill '#f5d27a' -draw 'polygon 5,12 23,12 20,20 2,20'
icon save.png \
    -fill "$file" -stroke '#2f3a47' -draw 'roundrectangle 3,3 20,20 2,2' \
    -fill "$paper" -stroke none -draw 'rectangle 7,4 16,10' \
    -fill '#2f3a47' -draw 'rectangle 13,5 15,9' -fill "$paper" -draw 'rectangle 6,14 17,19'
icon connect.png \
    -fill '#3d9a4a' -stroke '#22602b' -draw 'roundrectangle 3,8 11,16 2,2' -draw 'roundrectangle 13,8 21,16 2,2' \
    -stroke '#22602b' -strokewidth 2 -draw 'line 11,12 13,12' -draw 'line 0,12 3,12' -draw 'line 21,12 24,12'
icon disconnect.png \
    -fill '#c8453a' -stroke '#7a211a' -draw 'roundrectangle 2,8 9,16 2,2' -draw 'roundrectangle 15,8 22,16 2,2' \
    -strokewidth 2 -draw 'line 0,12 2,12' -draw 'line 22,12 24,12' \
    -draw 'line 11,6 13,9' -draw 'line 13,15 11,18'
icon import.png \
    -fill "$paper" -stroke "$file" -draw 'rectangle 10,3 21,21' \
    -stroke '#d9822b' -strokewidth 2.5 -draw 'line 2,12 13,12' \
    -fill '#d9822b' -stroke none -draw 'polygon 16,12 11,7 11,17'
icon export.png \
    -fill "$paper" -stroke "$file" -draw 'rectangle 3,3 14,21' \
    -stroke '#d9822b' -strokewidth 2.5 -draw 'line 8,12 18,12' \
    -fill '#d9822b' -stroke none -draw 'polygon 22,12 17,7 17,17'
icon download.png \
    -fill "$file" -stroke '#2f3a47' -draw 'rectangle 4,16 20,21' \
    -stroke '#d9822b' -strokewidth 2.5 -draw 'line 12,2 12,10' \
    -fill '#d9822b' -stroke none -draw 'polygon 12,15 6,9 18,9'
icon fdownload.png \
    -fill "$paper" -stroke "$file" -draw 'polygon 3,2 11,2 14,5 14,13 3,13' \
    -fill "$file" -stroke '#2f3a47' -draw 'rectangle 4,18 20,22' \
    -fill '#d9822b' -stroke none -draw 'polygon 17,17 12,11 22,11' -draw 'rectangle 15,6 19,11'
icon read.png \
    -fill "$file" -stroke '#2f3a47' -draw 'rectangle 3,3 12,21' \
    -fill '#3d9a4a' -stroke none -draw 'circle 7.5,7 7.5,8.5' \
    -stroke "$ink" -strokewidth 2.5 -draw 'line 13,12 18,12' \
    -fill "$ink" -stroke none -draw 'polygon 23,12 18,7 18,17'
icon write.png \
    -fill "$file" -stroke '#2f3a47' -draw 'rectangle 12,3 21,21' \
    -fill '#3d9a4a' -stroke none -draw 'circle 16.5,7 16.5,8.5' \
    -stroke "$ink" -strokewidth 2.5 -draw 'line 1,12 6,12' \
    -fill "$ink" -stroke none -draw 'polygon 11,12 6,7 6,17'
icon help.png \
    -fill "$ink" -stroke none -draw 'circle 12,12 12,2' \
    -fill white -font DejaVu-Sans-Bold -pointsize 15 -gravity center -annotate +0+1 '?'
icon parameter.png \
    -fill "$paper" -stroke "$ink" -draw 'rectangle 3,3 21,21' \
    -stroke "$ink" -strokewidth 1.5 -draw 'line 6,8 18,8' -draw 'line 6,12 18,12' -draw 'line 6,16 18,16' \
    -fill '#d9822b' -stroke none -draw 'rectangle 13,6 15,10' -draw 'rectangle 8,10 10,14' -draw 'rectangle 15,14 17,18'
icon actualvalues.png \
    -fill "$paper" -stroke "$ink" -draw 'circle 12,13 12,3' \
    -stroke '#c8453a' -strokewidth 2 -draw 'line 12,13 18,7' \
    -fill "$ink" -stroke none -draw 'circle 12,13 12,15'
icon error.png \
    -fill '#e8b84a' -stroke '#8a3a1c' -draw 'polygon 12,2 23,21 1,21' \
    -fill '#8a3a1c' -stroke none -draw 'rectangle 11,8 13,15' -draw 'rectangle 11,17 13,19'
icon control.png \
    -fill '#3d9a4a' -stroke '#22602b' -draw 'circle 12,12 12,2' \
    -fill white -stroke none -draw 'polygon 9,7 18,12 9,17'
icon oscilloscope.png \
    -fill '#1d2b3a' -stroke "$ink" -draw 'roundrectangle 1,4 22,20 2,2' \
    -fill none -stroke '#4cd964' -strokewidth 1.5 \
    -draw 'path "M 3,12 C 6,4 8,4 11,12 S 16,20 20,12"'
for n in 1 2 3 4; do
    icon custom$n.png \
        -fill "$paper" -stroke "$ink" -draw 'roundrectangle 3,3 20,20 3,3' \
        -fill "$ink" -stroke none -font DejaVu-Sans-Bold -pointsize 13 -gravity center -annotate +0+0 "$n"
done
# The button that ends manual control from the PC: a stop sign.
icon controlstop.png \
    -fill '#c8453a' -stroke '#7a211a' -draw 'polygon 8,2 16,2 22,8 22,16 16,22 8,22 2,16 2,8' \
    -fill white -stroke none -draw 'rectangle 7,10 17,14'
