# SPDX-License-Identifier: MIT
"""The dialog that asks before the app closes (Escape): big pictures, no words. The engine makes it
from this template above whatever scene runs, adverts included."""
import scene_parts as ms


def leave_dialog_template():
    return {"name": "LeaveDialog", "components": [{"type": "Canvas", "sortingOrder": 1100},
                                                  {"type": "FadeIn", "duration": 0.25}],
            "children": [
                # A button without handlers over the whole screen: touches stop here.
                {"name": "Dim", "components": [{"type": "Image", "color": [0.12, 0.08, 0.22, 0.6],
                                                "size": [1920, 1080], "sortingOrder": 0}, {"type": "Button"}]},
                ms.image("Panel", "sprites/ui/panel.svg", [0, 0], size=[1000, 700], order=1),
                ms.image("Question", "sprites/ui/leave_question.svg", [0, 150], size=[420, 225], order=2),
                ms.button("Yes", "sprites/ui/leave_yes.svg", [-200, -150], size=[240, 240], order=3),
                ms.button("No", "sprites/ui/leave_no.svg", [200, -150], size=[240, 240], order=3)]}


def make():
    ms.write("templates/leave_dialog.json", leave_dialog_template())
