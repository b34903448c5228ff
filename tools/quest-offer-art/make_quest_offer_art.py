# Writes the quest offer's art and templates: its sprite sheet (badge icon, headline, plus,
# hint bubble, lock, glow, row backs), the chest skeleton of its window, and the window and
# badge templates. Run: python3 tools/quest-offer-art/make_quest_offer_art.py
import json, os, sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from art_kit import image, node, rect, sheet_atlas, stretch, svg_open, text  # noqa: E402
root=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets')
W=256
cells=['quest_offer_icon','qo_one','qo_plus','qo_hint','qo_lock','qo_glow','qo_row_paid','qo_row_free']
svg=[svg_open(W*len(cells),W)]
def cell(i, body, note):
    svg.append(f'  <!-- {note} -->')
    svg.append(f'  <g transform="translate({i*W} 0)">{body}</g>')
cell(0, '<rect x="40" y="96" width="176" height="120" rx="16" fill="#b7652c" stroke="#6e3712" stroke-width="8"/>'
        '<path d="M32 100 Q128 30 224 100 Z" fill="#d98a3d" stroke="#6e3712" stroke-width="8" stroke-linejoin="round"/>'
        '<rect x="112" y="60" width="32" height="156" fill="#f2c14e" stroke="#8c6414" stroke-width="5"/>'
        '<rect x="40" y="136" width="176" height="22" fill="#f2c14e" stroke="#8c6414" stroke-width="5"/>'
        '<circle cx="196" cy="62" r="40" fill="#3aa655" stroke="#1e5e2e" stroke-width="6"/>'
        '<path d="M166 48 L176 42 V82 M216 48 L226 42 V82" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>'
        '<path d="M196 50 V74 M184 62 H208" stroke="#ffffff" stroke-width="8" stroke-linecap="round"/>',
     'the badge: a chest with its one-plus-one seal')
cell(1, '<path d="M104 40 L160 24 L160 216 L196 216 L196 240 L72 240 L72 216 L112 216 L112 76 L84 84 Z" fill="#f7d154" stroke="#8c5a14" stroke-width="10" stroke-linejoin="round"/>'
        '<path d="M124 52 L146 46 L146 206" fill="none" stroke="#fff3b8" stroke-width="8" stroke-linecap="round"/>',
     'the headline one')
cell(2, '<path d="M100 36 H156 V100 H220 V156 H156 V220 H100 V156 H36 V100 H100 Z" fill="#5fc46a" stroke="#1f6b2b" stroke-width="10" stroke-linejoin="round"/>'
        '<path d="M112 52 V112" stroke="#c8f2c4" stroke-width="10" stroke-linecap="round"/>',
     'the plus')
cell(3, '<path d="M24 40 Q24 20 44 20 H212 Q232 20 232 40 V160 Q232 180 212 180 H150 L128 230 L108 180 H44 Q24 180 24 160 Z" fill="#fff8e6" stroke="#8c5a2a" stroke-width="8" stroke-linejoin="round"/>',
     'the hint bubble')
cell(4, '<path d="M84 112 V80 Q84 36 128 36 Q172 36 172 80 V112" fill="none" stroke="#8d96a3" stroke-width="20"/>'
        '<rect x="56" y="108" width="144" height="116" rx="18" fill="#f2c14e" stroke="#8c6414" stroke-width="8"/>'
        '<circle cx="128" cy="156" r="14" fill="#6e4a12"/><rect x="122" y="160" width="12" height="34" fill="#6e4a12"/>',
     'the lock over the paid row')
cell(5, '<defs><radialGradient id="qoglow"><stop offset="0" stop-color="#ffffff" stop-opacity="1"/><stop offset="0.55" stop-color="#fff4b0" stop-opacity="0.6"/><stop offset="1" stop-color="#fff4b0" stop-opacity="0"/></radialGradient></defs>'
        '<circle cx="128" cy="128" r="126" fill="url(#qoglow)"/>',
     'a soft glow')
cell(6, '<rect x="8" y="8" width="240" height="240" rx="28" fill="#f6d98c" stroke="#b07a22" stroke-width="10"/>'
        '<rect x="24" y="24" width="208" height="40" rx="14" fill="#fbe8b4"/>',
     'the paid row')
cell(7, '<rect x="8" y="8" width="240" height="240" rx="28" fill="#bfe7b2" stroke="#3e8c3a" stroke-width="10"/>'
        '<rect x="24" y="24" width="208" height="40" rx="14" fill="#dcf4d2"/>',
     'the free row')
svg.append('</svg>')
open(f'{root}/promotions/quest_offer/quest_offer.svg','w').write('\n'.join(svg)+'\n')
atlas=sheet_atlas("QuestOfferSpriteAtlas","quest_offer.svg",[W*len(cells),W],{n:{"rect":[i*W,0,W,W]} for i,n in enumerate(cells)})
atlas["frames"]["qo_row_paid"]["border"]=[60,60,60,60]
atlas["frames"]["qo_row_free"]["border"]=[60,60,60,60]
atlas["frames"]["qo_hint"]["border"]=[50,70,50,50]
json.dump(atlas,open(f'{root}/promotions/quest_offer/QuestOfferSpriteAtlas.json','w'),indent=1)

# The window's chest: a body, a lid that springs open, and a glow behind.
sk=[svg_open(768,256),
 '  <!-- chest body -->',
 '  <g><rect x="20" y="40" width="216" height="176" rx="22" fill="#b7652c" stroke="#6e3712" stroke-width="10"/>'
 '<rect x="20" y="96" width="216" height="30" fill="#f2c14e" stroke="#8c6414" stroke-width="6"/>'
 '<rect x="112" y="40" width="32" height="176" fill="#f2c14e" stroke="#8c6414" stroke-width="6"/>'
 '<rect x="104" y="92" width="48" height="44" rx="8" fill="#fff0a8" stroke="#8c6414" stroke-width="6"/></g>',
 '  <!-- chest lid -->',
 '  <g transform="translate(256 0)"><path d="M16 200 Q16 56 128 56 Q240 56 240 200 Z" fill="#d98a3d" stroke="#6e3712" stroke-width="10" stroke-linejoin="round"/>'
 '<rect x="112" y="56" width="32" height="144" fill="#f2c14e" stroke="#8c6414" stroke-width="6"/></g>',
 '  <!-- glow -->',
 '  <g transform="translate(512 0)"><defs><radialGradient id="qochestglow"><stop offset="0" stop-color="#fffbe0" stop-opacity="1"/><stop offset="1" stop-color="#ffd84a" stop-opacity="0"/></radialGradient></defs>'
 '<circle cx="128" cy="128" r="126" fill="url(#qochestglow)"/>'
 '<path d="M128 20 L140 110 L230 128 L140 146 L128 236 L116 146 L26 128 L116 110 Z" fill="#ffffff" opacity="0.8"/></g>',
 '</svg>']
open(f'{root}/skeletons/quest_offer.svg','w').write('\n'.join(sk)+'\n')
json.dump({"image":"quest_offer.svg","pixelsPerUnit":100,"size":[768,256],
  "frames":{"qo_chest_body":{"rect":[0,0,256,256]},"qo_chest_lid":{"rect":[256,0,256,256]},"qo_chest_glow":{"rect":[512,0,256,256]}}},
  open(f'{root}/skeletons/quest_offer.atlas.json','w'),indent=1)
skel={"name":"quest_offer",
 "bones":[{"name":"root"},{"name":"body","parent":"root"},{"name":"lid","parent":"body","y":70},{"name":"glow","parent":"body","y":40}],
 "slots":[{"name":"glow","bone":"glow","attachment":"qo_chest_glow","color":"#FFFFFF00"},{"name":"body","bone":"body","attachment":"qo_chest_body"},{"name":"lid","bone":"lid","attachment":"qo_chest_lid"}],
 "skins":[{"name":"default","attachments":[{"slot":"glow","name":"qo_chest_glow","width":340,"height":340},{"slot":"body","name":"qo_chest_body","y":-40,"width":220,"height":180},{"slot":"lid","name":"qo_chest_lid","width":230,"height":140}]}],
 "animations":[
  {"name":"open","duration":0.9,"bones":[
    {"bone":"body","scale":[{"time":0,"x":0.6,"y":0.6,"curve":[0.3,0,0.2,1]},{"time":0.3,"x":1.08,"y":0.94},{"time":0.45,"x":0.96,"y":1.05},{"time":0.6,"x":1,"y":1}]},
    {"bone":"lid","translate":[{"time":0,"x":0,"y":0},{"time":0.45,"x":0,"y":0,"curve":[0.2,0,0.2,1]},{"time":0.7,"x":-30,"y":70},{"time":0.9,"x":-26,"y":62}],
               "rotate":[{"time":0,"angle":0},{"time":0.45,"angle":0,"curve":[0.2,0,0.2,1]},{"time":0.7,"angle":28},{"time":0.9,"angle":24}]}],
   "slots":[{"slot":"glow","color":[{"time":0,"color":"#FFFFFF00"},{"time":0.5,"color":"#FFFFFF00"},{"time":0.9,"color":"#FFFFFFFF"}]}]},
  {"name":"idle","duration":1.6,"bones":[
    {"bone":"body","scale":[{"time":0,"x":1,"y":1,"curve":[0.42,0,0.58,1]},{"time":0.8,"x":1.03,"y":0.97,"curve":[0.42,0,0.58,1]},{"time":1.6,"x":1,"y":1}]},
    {"bone":"lid","translate":[{"time":0,"x":-26,"y":62},{"time":0.8,"x":-26,"y":70},{"time":1.6,"x":-26,"y":62}],"rotate":[{"time":0,"angle":24},{"time":0.8,"angle":28},{"time":1.6,"angle":24}]},
    {"bone":"glow","rotate":[{"time":0,"angle":0},{"time":1.6,"angle":45}]}],
   "slots":[{"slot":"glow","color":[{"time":0,"color":"#FFFFFFDD"},{"time":0.8,"color":"#FFFFFFFF"},{"time":1.6,"color":"#FFFFFFDD"}]}]}]}
json.dump(skel,open(f'{root}/skeletons/quest_offer.json','w'))

# --- templates ---
def holder(name,x):
    return node(name,[rect((130,150),(x,-20)),{"type":"RewardViewHolder","defaultRewardView":"View"}],[
        node("View",[stretch(),{"type":"RewardView","rewardSprite":"Icon","amountText":"Amount"}],[
            node("Icon",[rect((104,104),(0,18)),image(aspect=True)]),
            node("Amount",[rect((-10,44),(0,-50),(0,0.5),(1,0.5)),text("",34,"#5B3F2A",True)])])])
def row(name,sprite,x,container,label,labelColor):
    return node(name,[rect((420,300),(x,-940),(0.5,1)),image(sprite,sliced=True)],[
        node("Label",[rect((-40,50),(0,-40),(0,1),(1,1)),text(label,36,labelColor,True)]),
        node(container,[stretch(),{"type":"CanvasGroup"}],[holder("Reward0",-135),holder("Reward1",0),holder("Reward2",135)])])
P="Content/Panel/Mask/"
window=node("QuestOfferWindow",[stretch(),{"type":"QuestOfferWindow","interactableContent":"Content",
   "closeButton":"Content/Panel/Close","animation":P+"Chest","confetti":P+"Confetti",
   "paidRewards":[P+"PaidRow/PaidRewards/Reward%d"%i for i in range(3)],
   "freeRewards":[P+"FreeRow/FreeRewards/Reward%d"%i for i in range(3)],
   "paidContainer":P+"PaidRow/PaidRewards","freeContainer":P+"FreeRow/FreeRewards",
   "leftImage":P+"PaidRow","rightImage":P+"FreeRow","plusImage":P+"PlusHolder/Plus","plusHolder":P+"PlusHolder",
   "oneTop1":P+"Headline/One1","plusTop":P+"Headline/Plus","oneTop2":P+"Headline/One2",
   "mask":"Content/Panel/Mask","popup":P+"Popup","timerText":P+"Timer/Text","timerGroup":P+"Timer",
   "promoText":P+"Promo","buyButton":P+"Buy","buyButtonText":P+"Buy/Label","buyButtonGroup":P+"Buy",
   "buyButtonGlow":P+"Buy/Glow","lockImage":P+"PaidRow/Lock","freeButton":P+"Free","freeButtonText":P+"Free/Label",
   "freeButtonGroup":P+"Free","highlightGlow":P+"Free/Highlight",
   "flashInDuration":0.12,"flashHold":0.1,"flashOutDuration":0.35,"flashEndAlpha":0.9,
   "appearAnimations":["Content"],"disappearAnimations":["Content"]}],[
  node("Dim",[stretch(),image(color="#0B1A10B3",raycast=True)]),
  node("Content",[stretch(),{"type":"CanvasGroup"},{"type":"WindowAppearAnimation"},{"type":"WindowDisappearAnimation"}],[
    node("Panel",[rect((960,1420)),image("kit_panel",sliced=True,raycast=True)],[
      node("Mask",[stretch(),{"type":"RectMask2D"}],[
        node("Title",[rect((-200,100),(0,-24),(0,1),(1,1),(0.5,1)),text("Quest Offer",62,"#5B3F2A",True)]),
        node("Chest",[rect((360,300),(0,-290),(0.5,1)),{"type":"SkeletonGraphic","skeleton":"skeletons/quest_offer"},{"type":"QuestOfferAnimationController","open":"open","idle":"idle"}]),
        node("Confetti",[rect((900,40),(0,-120),(0.5,1)),{"type":"ParticleSystem","duration":2,"looping":False,"playOnAwake":False,"shape":"box","boxSize":[900,40],"startLifetime":[1.6,2.6],"startSpeed":[80,260],"startSize":[14,26],"startRotation":[0,360],"gravity":[0,-420],"startColor":"#F2C14E","startColor2":"#5FC46A","maxParticles":120,"seed":17,"bursts":[{"time":0,"count":[60,80],"cycles":1,"interval":0.1,"probability":1}],"colorOverLifetime":[{"time":0,"color":"#FFFFFF"},{"time":0.8,"color":"#FFFFFF"},{"time":1,"color":"#FFFFFF00"}]},{"type":"ParticleSystemGraphic"}]),
        node("Headline",[rect((420,140),(0,-500),(0.5,1))],[
          node("One1",[rect((120,140),(-130,0)),image("qo_one",aspect=True)]),
          node("Plus",[rect((96,96),(0,0)),image("qo_plus",aspect=True)]),
          node("One2",[rect((120,140),(130,0)),image("qo_one",aspect=True)])]),
        node("Promo",[rect((-120,70),(0,-600),(0,1),(1,1)),text("Buy the left row and the right row is yours for free!",36,"#5B3F2A",True)]),
        node("Timer",[rect((380,70),(0,-680),(0.5,1)),{"type":"CanvasGroup"},image("kit_panel","#5B1E14",sliced=True)],[
          node("Text",[stretch(),text("",40,"#FFFFFF",True)])]),
        row("PaidRow","qo_row_paid",-225,"PaidRewards","Offer","#8C5A14"),
        row("FreeRow","qo_row_free",225,"FreeRewards","Free","#2E6B2A"),
        node("PlusHolder",[rect((100,100),(0,-940),(0.5,1))],[node("Plus",[stretch(),image("qo_plus",aspect=True)])]),
        node("Popup",[rect((520,200),(0,300),(0.5,0)),{"type":"CanvasGroup","alpha":0},image("qo_hint",sliced=True)],[
          node("Text",[rect((-60,-70),(0,20),(0,0),(1,1)),text("Buy the offer first: the free row comes with it!",32,"#5B3F2A",True)])]),
      ]),
      node("Close",[rect((110,110),(-30,-30),(1,1),pivot=(1,1)),image("kit_close",raycast=True),{"type":"Button"}]),
    ]),
  ]),
])
# The buttons sit inside the mask, under the rows.
mask=window["children"][1]["children"][0]["children"][0]
def button(name,x,label,glowName):
    return node(name,[rect((380,130),(x,150),(0.5,0)),{"type":"CanvasGroup"},image("kit_button_green",sliced=True,raycast=True),{"type":"Button"}],[
        node(glowName,[rect((440,190),(0,0)),image("qo_glow","#FFFFFF00")]),
        node("Label",[stretch(),text(label,52,"#FFFFFF",True)])])
mask["children"].insert(-1,button("Buy",-225,"","Glow"))
mask["children"].insert(-1,button("Free",225,"Free","Highlight"))
# The lock hangs on the paid row until the purchase.
mask["children"][[c["name"] for c in mask["children"]].index("PaidRow")]["children"].append(node("Lock",[rect((80,80),(-178,112),(0.5,0.5)),image("qo_lock",aspect=True)]))
json.dump(window,open(f'{root}/promotions/quest_offer/QuestOfferWindow.json','w'),indent=1)

badge=node("QuestOfferBadge",[rect((170,170)),{"type":"QuestOfferBadge","button":"Button","timerText":"Button/Label/Text","redDot":"Button/RedDot"}],[
  node("Button",[stretch(),image("kit_badge","#FFF1C9",raycast=True),{"type":"Button"}],[
    node("Icon",[rect((124,124),(0,12)),image("quest_offer_icon",aspect=True)]),
    node("Label",[rect((180,52),(0,-10),(0.5,0),pivot=(0.5,0)),image("kit_badge","#5B1E14",sliced=True)],[node("Text",[stretch(),text("",30,"#FFFFFF",True)])]),
    node("RedDot",[rect((44,44),(-14,-14),(1,1)),image("kit_badge","#E0433A")])])])
json.dump(badge,open(f'{root}/promotions/quest_offer/QuestOfferBadge.json','w'),indent=1)
