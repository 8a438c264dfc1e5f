#!/bin/sh
# Draws the pictures of the shipped schematic layouts with ImageMagick and
# writes them beside the layouts in schematics/ (or the folder given).
#
#     make-schematics.sh [FOLDER]
#
# The pictures are the team's own drawings: a gradient card with the
# program's name and how to start on the welcome pages, a block diagram of
# mains, inverter and motor for the cockpit, standard and motor layouts, and
# the payback page's drive, machine and energy meter. PNG
# metadata (dates) is left out so a rerun gives identical files.
set -eu

out=${1:-$(dirname "$0")/../../schematics}
font=DejaVu-Sans
bold=DejaVu-Sans-Bold
# Eight-bit RGB without alpha: the pictures are opaque, and the smaller
# format decodes several times faster at start.
png="-alpha off -depth 8 -define png:exclude-chunks=date,time -strip"

welcome() { # file title line1 line2
    convert -size 1000x600 gradient:'#dcdee2-#eef2f5' \
        -fill '#2b4c7e' -draw 'roundrectangle 60,60 940,540 24,24' \
        -fill '#f4f6f9' -draw 'roundrectangle 64,64 936,536 22,22' \
        -fill '#2b4c7e' -draw 'rectangle 64,150 936,154' \
        -font "$bold" -pointsize 56 -fill '#2b4c7e' -annotate +100+125 'Inverter' \
        -font "$font" -pointsize 28 -fill '#333333' -annotate +100+230 "$2" \
        -pointsize 22 -annotate +100+300 "$3" \
        -annotate +100+345 "$4" \
        -fill '#8a9bb3' -draw 'circle 840,440 840,470' -fill '#f4f6f9' -draw 'circle 840,440 840,455' \
        $png "PNG24:$out/$1"
}

diagram() { # file title
    convert -size 1000x600 xc:'#eef2f5' \
        -fill none -stroke '#2b4c7e' -strokewidth 4 \
        -draw 'rectangle 80,220 260,380' -draw 'rectangle 410,200 590,400' -draw 'circle 830,300 830,390' \
        -draw 'line 260,300 410,300' -draw 'line 590,300 740,300' \
        -stroke none -fill '#2b4c7e' -font "$font" -pointsize 24 \
        -annotate +120+310 'Mains' -annotate +440+310 'Inverter' -annotate +790+310 'Motor' \
        -font "$bold" -pointsize 36 -annotate +80+110 "$2" \
        $png "PNG24:$out/$1"
}

welcome welcome.png 'Engineering tool for drive-integrated inverters' \
    'Connect a drive: choose its port from the Device menu.' \
    'Or open a parameter file: File > Open.'
welcome welcome.de_DE.png 'Werkzeug für antriebsintegrierte Umrichter' \
    'Umrichter verbinden: Schnittstelle im Menü Gerät wählen.' \
    'Oder eine Parameterdatei öffnen: Datei > Öffnen.'
diagram cockpit.png 'Cockpit'
diagram standard.png 'Drive overview'
diagram motor.png 'Motor'

# The payback page: inverter, motor and driven machine, with a meter for
# the energy the drive saves.
convert -size 1000x600 xc:'#eef2f5' \
    -fill none -stroke '#2b4c7e' -strokewidth 4 \
    -draw 'rectangle 80,220 260,380' -draw 'circle 450,300 450,380' -draw 'rectangle 620,230 800,370' \
    -draw 'line 260,300 370,300' -draw 'line 530,300 620,300' \
    -stroke '#3c8d5a' -draw 'roundrectangle 80,440 920,560 16,16' \
    -stroke none -fill '#2b4c7e' -font "$font" -pointsize 24 \
    -annotate +115+310 'Inverter' -annotate +412+310 'Motor' -annotate +655+310 'Machine' \
    -font "$bold" -pointsize 36 -annotate +80+110 'Payback' \
    $png "PNG24:$out/amortisation.png"
