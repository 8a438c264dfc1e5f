#!/bin/sh
# Draws the 12 x 12 pictures of the parameter grid's column labels with
# ImageMagick and writes them to resources/ (or the folder given): the
# sort-column arrow sortDown.png and the data-set marks DataSet1.png,
# DataSet2.png and their _inactive forms, which value items show too.
#
#     make-grid-label-images.sh [FOLDER]
#
# Same hand as the group pictures, but drawn pixel for pixel without
# smoothing so the digits stay sharp at this size: a framed tab with the
# data set's number, blue for the first, amber for the second, grey while
# the other data set is active. PNG metadata (dates) is left out so a
# rerun gives identical files.
set -eu

out=${1:-$(dirname "$0")/../../resources}
png="-define png:exclude-chunks=date,time -strip"

picture() { # file ground drawing-options...
    name=$1
    ground=$2
    shift 2
    convert -size 12x12 "xc:$ground" +antialias -strokewidth 1 "$@" $png "PNG32:$out/$name"
}

first() { # file ground ink
    picture "$1" "$2" -fill none -stroke "$3" -draw 'rectangle 0,0 11,11' \
        -draw 'line 6,2 6,8' -draw 'line 5,3 5,3' -draw 'line 5,8 7,8'
}

second() { # file ground ink
    picture "$1" "$2" -fill none -stroke "$3" -draw 'rectangle 0,0 11,11' \
        -draw 'line 5,2 6,2' -draw 'line 4,3 4,3' -draw 'line 7,3 7,4' -draw 'line 6,5 6,5' \
        -draw 'line 5,6 5,6' -draw 'line 4,7 4,8' -draw 'line 5,8 7,8'
}

first DataSet1.png '#d6deff' '#283ca0'
first DataSet1_inactive.png '#ececec' '#a0a0a0'
second DataSet2.png '#ffecbf' '#966414'
second DataSet2_inactive.png '#ececec' '#a0a0a0'

# A dark arrow pointing down on a transparent ground.
picture sortDown.png none -fill '#2b4c7e' -stroke '#2b4c7e' -draw 'polygon 2,3 9,3 6,7 5,7'
