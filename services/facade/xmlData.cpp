#include "services/facade/xmlData.h"

// The product list here is the game's own list, so that the descriptor, which wins over the start-up
// options, leaves the store's products as the entry class gives them.
const std::string xmlData::xml = R"XML(<?xml version="1.0" encoding="utf-8" standalone="no"?>
<application>
    <id>air.com.zendral.solitaire</id>
    <filename>Zendral</filename>
    <name>Zendral Solitaire</name>
    <versionNumber>1.0.1</versionNumber>
    <versionLabel>1.0.1</versionLabel>
    <copyright>Copyright the Zendral team. All rights reserved.</copyright>
    <description>
        <text xml:lang="en">A solitaire card game in a desert tomb.</text>
        <text xml:lang="vid">12</text>
        <text xml:lang="zid">35</text>
        <text xml:lang="cid"></text>
        <text xml:lang="csg"></text>
        <text xml:lang="aid"></text>
        <text xml:lang="ios">0</text>
        <text xml:lang="fid"></text>
        <text xml:lang="mqr"></text>
        <text xml:lang="iap">qzmk_coinpack1,true,qzmk_coinpack2,true,qzmk_coinpack3,true,qzmk_coinpack3a,true,qzmk_coinpack4,true,qzmk_coinpack5,true,qzmk_coinpack6,true,qzmk_coinpack7,true,qzmk_diamondpack1,true,qzmk_diamondpack2,true,qzmk_diamondpack3,true,qzmk_diamondpack4,true,qzmk_diamondpack5,true,qzmk_diamondpack6,true,qzmk_coinpack1_04_2015,true,qzmk_coinpack2_04_2015,true,qzmk_coinpack3_04_2015,true,qzmk_coinpack4_04_2015,true,qzmk_coinpack5_04_2015,true</text>
        <text xml:lang="gvr">1</text>
    </description>
    <icon>
        <image48x48>icons/icon48.png</image48x48>
        <image512x512>icons/icon512.png</image512x512>
    </icon>
    <initialWindow>
        <content>zendral</content>
        <aspectRatio>landscape</aspectRatio>
        <renderMode>gpu</renderMode>
        <fullScreen>true</fullScreen>
        <resizable>false</resizable>
        <systemChrome>none</systemChrome>
        <autoOrients>false</autoOrients>
    </initialWindow>
    <iPhone>
        <requestedDisplayResolution>high</requestedDisplayResolution>
    </iPhone>
    <extensions>
        <extensionID>co.lumetra.appconnector</extensionID>
    </extensions>
</application>
)XML";
